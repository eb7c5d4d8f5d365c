// Jobs for the printer tests, and what Debian's poppler tools read back from
// the PDF files the printer makes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_directory.h"

namespace daxo {

// The bytes of a job file beside this header (*.prn): sheets as the game sends
// them to the printer, Shift-JIS lines with CR LF and a form feed after each.
// The game makes each afresh in tests/sheets/print_job_files_test.cpp, which
// fails when a file differs from what the game prints.
std::string printJob(std::string_view name);
std::filesystem::path printJobFile(std::string_view name);

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, std::string_view bytes);

// The printer writes its files into the current directory.
class InDirectory {
public:
    explicit InDirectory(const std::filesystem::path& dir);
    ~InDirectory();
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

// An environment variable set (or, with nullptr, removed) for the test's length.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_, previous_;
    bool hadValue_;
};

struct PdfPages {
    int count = 0;
    double width = 0, height = 0;  // of the first page, in points
};
PdfPages pdfPages(const std::filesystem::path& pdf);
// The first page is portrait paper of this size.
bool isPaper(const PdfPages& pages, double widthMm, double heightMm);

// pdftotext -layout of one page (from 1), or of all pages with 0.
std::string pdfText(const std::filesystem::path& pdf, int page = 0);
std::vector<std::string> words(std::string_view text);

struct PdfFont {
    std::string name;
    bool embedded = false;
};
std::vector<PdfFont> pdfFonts(const std::filesystem::path& pdf);

// One page rendered by pdftoppm in grey, 0 black to 255 white.
struct GreyImage {
    int width = 0, height = 0;
    double dotsPerPoint = 0;
    std::vector<unsigned char> pixels;
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    // The darkest pixel within reach pixels of (x, y) across a line running the other way.
    int darkestAcross(int x, int y, bool horizontalLine, int reach) const;
};
GreyImage renderPage(const std::filesystem::path& pdf, int page, int dotsPerInch);

}  // namespace daxo
