/*
 * Supplies the printer tests with job bytes, a changed directory or environment, and readings of
 * the finished PDF. Each PDF reader starts a poppler tool through run and parses its text, or the
 * image file it writes, into plain values that a test can compare. The two guard classes change
 * state of the whole process and put it back in their destructors, so nested ones must end in
 * reverse order.
 */
#include "host/print_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/print/print_process.h"

namespace daxo {

namespace {

// A failed tool is recorded as a test failure but does not stop the test, because ASSERT cannot be
// used in a function that returns a value. Callers then parse whatever output there was.
std::string run(const std::vector<std::string>& argv) {
    ProgramResult r = runProgram(argv, {}, true);
    EXPECT_TRUE(r.ran && r.exitCode == 0) << argv[0] << " failed";
    return r.output;
}

}  // namespace

// Built from the path the compiler was given for this source. If that path is relative, it counts
// from the current directory, which InDirectory changes.
std::filesystem::path printJobFile(std::string_view name) {
    return std::filesystem::path(__FILE__).parent_path() / name;
}

std::string printJob(std::string_view name) { return readBytes(printJobFile(name)); }

// A file that cannot be opened gives an empty string, with no failure of its own.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    // The length is passed, so NUL bytes are written too. The temporary stream closes at the end
    // of the statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The old directory is stored in the initializer, before the body changes it.
InDirectory::InDirectory(const std::filesystem::path& dir) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

InDirectory::~InDirectory() { std::filesystem::current_path(previous_); }

ScopedVariable::ScopedVariable(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    hadValue_ = old != nullptr;
    // Copied at once, as the setenv or unsetenv below may invalidate the pointer from getenv.
    // hadValue_ keeps an empty variable apart from one that was not set.
    if (old) previous_ = old;
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedVariable::~ScopedVariable() {
    if (hadValue_)
        setenv(name_.c_str(), previous_.c_str(), 1);
    else
        unsetenv(name_.c_str());
}

PdfPages pdfPages(const std::filesystem::path& pdf) {
    // Values whose line does not turn up stay 0, so isPaper is then false for real paper.
    PdfPages pages;
    std::istringstream info(run({"pdfinfo", pdf.string()}));
    for (std::string line; std::getline(info, line);) {
        if (line.rfind("Pages:", 0) == 0) pages.count = std::stoi(line.substr(6));
        if (line.rfind("Page size:", 0) == 0) {
            std::istringstream size(line.substr(10));
            std::string by;
            // From "595.28 x 841.89 pts", by takes the "x" between the two numbers.
            size >> pages.width >> by >> pages.height;
        }
    }
    return pages;
}

bool isPaper(const PdfPages& pages, double widthMm, double heightMm) {
    // A point is 1/72 inch and an inch 25.4 mm, so 210 mm becomes about 595.28 points. The half
    // point allowed below is about 0.18 mm.
    constexpr double PointsPerMm = 72 / 25.4;
    return std::abs(pages.width - widthMm * PointsPerMm) < 0.5 &&
           std::abs(pages.height - heightMm * PointsPerMm) < 0.5;
}

std::string pdfText(const std::filesystem::path& pdf, int page) {
    std::vector<std::string> argv = {"pdftotext", "-layout", "-enc", "UTF-8"};
    if (page > 0) argv.insert(argv.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
    // The final "-" sends the text to standard output, where run collects it.
    argv.insert(argv.end(), {pdf.string(), "-"});
    return run(argv);
}

std::vector<std::string> words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> list;
    for (std::string w; in >> w;) list.push_back(w);
    return list;
}

std::vector<PdfFont> pdfFonts(const std::filesystem::path& pdf) {
    std::istringstream table(run({"pdffonts", pdf.string()}));
    std::vector<PdfFont> fonts;
    std::string line;
    // Drops the two heading lines, the column names and the dashes under them.
    std::getline(table, line);
    std::getline(table, line);
    while (std::getline(table, line)) {
        // name, type (one or two words), encoding, then emb sub uni and the object id
        std::vector<std::string> w = words(line);
        // Skips lines too short for a font, and keeps w.size() - 5 from wrapping round.
        if (w.size() < 7) continue;
        // Counted from the end, since the type may be one or two words. The object id is two
        // numbers, so the last five words are emb, sub, uni and those two: of nine words, emb is
        // w[4].
        fonts.push_back({w[0], w[w.size() - 5] == "yes"});
    }
    return fonts;
}

int GreyImage::darkestAcross(int x, int y, bool horizontalLine, int reach) const {
    int darkest = 255;
    for (int d = -reach; d <= reach; ++d) {
        // Steps across the line: up and down for a horizontal one, left and right for a vertical
        // one. Places outside the image are skipped and so count as white.
        int px = horizontalLine ? x : x + d, py = horizontalLine ? y + d : y;
        if (px >= 0 && py >= 0 && px < width && py < height) darkest = std::min(darkest, at(px, py));
    }
    return darkest;
}

GreyImage renderPage(const std::filesystem::path& pdf, int page, int dotsPerInch) {
    // With -singlefile the tool adds no page number, so page 1 is written beside the PDF as
    // page1.pgm.
    std::filesystem::path prefix = pdf.parent_path() / ("page" + std::to_string(page));
    run({"pdftoppm", "-gray", "-r", std::to_string(dotsPerInch), "-f", std::to_string(page), "-l",
         std::to_string(page), "-singlefile", pdf.string(), prefix.string()});
    std::string pgm = readBytes(prefix.string() + ".pgm");
    std::istringstream in(pgm);
    std::string magic;
    int maxValue = 0;
    GreyImage image;
    in >> magic >> image.width >> image.height >> maxValue;
    // Exactly one whitespace byte parts the header from the pixels. Skipping whitespace with >>
    // could swallow dark pixels whose values happen to be whitespace codes.
    in.get();
    EXPECT_EQ(magic, "P5");
    EXPECT_EQ(maxValue, 255);
    auto start = static_cast<std::size_t>(in.tellg());
    image.pixels.assign(pgm.begin() + static_cast<std::ptrdiff_t>(start), pgm.end());
    EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width * image.height));
    // At 144 dots per inch this is 2, which turns places in points into pixels.
    image.dotsPerPoint = dotsPerInch / 72.0;
    return image;
}

}  // namespace daxo
