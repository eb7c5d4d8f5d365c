/*
 * Lays sheets of character cells onto PDF pages with Cairo and passes the bytes to a sink as they
 * come. renderPdf splits a job into pages, measures them all and feeds them to the writer from
 * openSheetPdf; that writer takes an optional beginPart where the grid changes, addSheet per sheet
 * and one finish at the end. A sheet is drawn in two passes, its rules from a cached recording and
 * its text as one run of glyphs. Drawing calls return no errors: failures gather in Cairo's status
 * and in sinkOk_, which finish reads.
 */
#include "host/print/cairo/print_pdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/sjis.h"
#include "host/print/print_job.h"
#include "host/print/print_layout.h"
#include "host/print/print_rules.h"

namespace daxo {

namespace {

// Gothic prints the digits of a sheet plainly at small sizes; IPAGothic keeps
// every full-width character exactly two half-widths wide, as the grid does.
constexpr const char* FontStack = "IPAGothic,IPAexGothic,Noto Sans Mono CJK JP,Noto Sans CJK JP:lang=ja";

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// Both substitutions have to come before FcFontMatch, which expects a completed pattern. The match
// is the nearest font fontconfig has, so a result does not prove that a family of FontStack is
// installed.
Pattern matchPrintFont() {
    Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(FontStack)));
    if (!wanted) return nullptr;
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(nullptr, wanted.get(), &result));
}

// Returns 0 for a code without a character, which glyphOf takes as no glyph. Half-width katakana
// are computed: 0xB1 gives 0xFF61 + 0x10 = 0xFF71.
char32_t unicodeOf(std::uint16_t code) {
    if (code >= 0x20 && code < 0x7F) return code;
    if (code >= 0xA1 && code <= 0xDF) return 0xFF61 + (code - 0xA1);
    // Sorted once, at the first code that needs the table, because the binary search below relies
    // on the order by code.
    static const std::vector<SjisEntry> byCode = [] {
        std::vector<SjisEntry> v;
        for (const SjisEntry& e : SjisTable)
            if (e.kind != 0) v.push_back(e);
        // The code's own form first, so that it wins over a duplicate's.
        std::stable_sort(v.begin(), v.end(), [](const SjisEntry& a, const SjisEntry& b) {
            return a.code != b.code ? a.code < b.code : a.kind < b.kind;
        });
        return v;
    }();
    // The search stops at the first entry not below the code, so among equal codes the lowest kind
    // is taken; the equality test turns away a code that falls between two entries.
    auto it = std::lower_bound(byCode.begin(), byCode.end(), code,
                               [](const SjisEntry& e, std::uint16_t c) { return e.code < c; });
    return it != byCode.end() && it->code == code ? it->unicode : 0;
}

// Writes one to three bytes, so u must not exceed 0xFFFF. 0xFF71 becomes EF BD B1.
std::string utf8(char32_t u) {
    std::string s;
    if (u < 0x80) {
        s += static_cast<char>(u);
    } else if (u < 0x800) {
        s += static_cast<char>(0xC0 | u >> 6);
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | u >> 12);
        s += static_cast<char>(0x80 | (u >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    }
    return s;
}

// The rules of a sheet, the same on every sheet of a digit count, drawn once
// into a recording that each page shows again: one form in the PDF, used by
// every page, instead of its bars on every page.
std::string rulesKey(const PrintPage& sheet) {
    // Line, column and code of each ruled cell go in as three fixed-size numbers, so different
    // rules cannot run together into the same key. Other cells leave no trace, which lets sheets
    // with different digits share a recording; an empty key means no rules at all.
    std::string key;
    for (std::size_t l = 0; l < sheet.lines.size(); ++l) {
        for (const PrintCell& cell : sheet.lines[l]) {
            if (!printedArms(cell.code)) continue;
            const auto parts = {static_cast<unsigned>(l), static_cast<unsigned>(cell.column),
                                static_cast<unsigned>(cell.code)};
            for (unsigned v : parts) key.append(reinterpret_cast<const char*>(&v), sizeof v);
        }
    }
    return key;
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A glyph of the font, with its advance for a font size of 1.
struct FontGlyph {
    unsigned long index = 0;
    double advance = 0;
    bool found = false;
};

// Cairo keeps the address of this object as the closure of write, so it must stay where it was
// built until the surface is gone.
class CairoSheetPdf final : public SheetPdfWriter {
public:
    CairoSheetPdf(const SheetPdfSetup& setup, PdfSink sink, Pattern font)
        : sink_(std::move(sink)), font_(std::move(font)) {
        // base_ stays at full size for the whole document; layout_ is the one in use, and
        // beginPart switches it.
        base_ = layoutFor(setup.measure, setup.paper);
        layout_ = base_;
        surface_ = cairo_pdf_surface_create_for_stream(&CairoSheetPdf::write, this, base_.paper.width,
                                                       base_.paper.height);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, "DAXO");
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "DAXO");
        if (!setup.subject.empty())
            cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_SUBJECT, setup.subject.c_str());
        cr_ = cairo_create(surface_);
        face_ = cairo_ft_font_face_create_for_pattern(font_.get());
        cairo_set_font_face(cr_, face_);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        // A default part sets up grid, font size and baseline, so that a caller such as renderPdf
        // can go straight to addSheet.
        beginPart({});
    }

    // Runs after finish, when cr_ is already null, or without it. In the second case destroying
    // the surface also finishes it, which can still call the sink, so whatever the sink refers to
    // must outlive the writer.
    ~CairoSheetPdf() override {
        rules_.clear();
        if (cr_) cairo_destroy(cr_);
        if (face_) cairo_font_face_destroy(face_);
        if (surface_) cairo_surface_destroy(surface_);
    }

    // Closes the page under way, so two parts never share one. The half size is taken from base_,
    // not from layout_, or a second small part in a row would shrink again.
    SheetGrid beginPart(const SheetPart& part) override {
        endPage();
        layout_ = part.small ? halfSize(base_) : base_;
        grid_ = gridFor(layout_, part.cell, part.perPage);
        cairo_set_font_size(cr_, layout_.lineHeight);
        cairo_font_extents_t font;
        cairo_font_extents(cr_, &font);
        // Centres the font's height in the line: with a line of 12, ascent 10 and descent 1, the
        // baseline lies 0.5 + 10 = 10.5 below the line's top.
        baseline_ = (layout_.lineHeight - (font.ascent + font.descent)) / 2 + font.ascent;
        // The keys hold cell positions but not the layout, so a recording kept from the last part
        // would be painted at the wrong scale. glyphs_ can stay, as its advances are for size 1.
        rules_.clear();
        return grid_;
    }

    // onPage_ is the sheet's slot in the grid. With two to a page the slots are 0 and 1, and the
    // second sheet ends the page.
    void addSheet(const PrintPage& sheet) override {
        const Placement at = placementOf(layout_, grid_, boxOf(sheet), onPage_);
        drawRules(sheet, at);
        drawText(sheet, at);
        if (++onPage_ == grid_.perPage) endPage();
    }

    // To be called once, as the last call: cr_ is gone afterwards. The context's status is read
    // before it is destroyed, while the surface and the sink are judged only after
    // cairo_surface_finish, which writes out the rest of the file.
    std::optional<int> finish() override {
        endPage();
        bool ok = cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
        rules_.clear();
        cairo_destroy(cr_);
        cr_ = nullptr;
        cairo_surface_finish(surface_);
        ok = ok && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && sinkOk_;
        if (!ok || pages_ == 0) return std::nullopt;
        return pages_;
    }

private:
    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
        auto* self = static_cast<CairoSheetPdf*>(closure);
        // After the first refusal the sink is not called again, and the error returned here puts
        // the surface into a failed state.
        self->sinkOk_ = self->sinkOk_ && self->sink_({reinterpret_cast<const char*>(data), length});
        return self->sinkOk_ ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
    }

    // Does nothing on an empty page, so beginPart and finish can call it freely without adding
    // blank sheets.
    void endPage() {
        if (onPage_ == 0) return;
        cairo_show_page(cr_);
        ++pages_;
        onPage_ = 0;
    }

    void drawRules(const PrintPage& sheet, Placement at) {
        std::string key = rulesKey(sheet);
        if (key.empty()) return;
        auto it = rules_.find(key);
        if (it == rules_.end()) {
            cairo_rectangle_t extents{0, 0, layout_.paper.width, layout_.paper.height};
            Surface recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
            cairo_t* cr = cairo_create(recording.get());
            cairo_set_source_rgb(cr, 0, 0, 0);
            for (const RuledBar& bar : ruledBars(sheet, layout_))
                cairo_rectangle(cr, bar.x, bar.y, bar.width, bar.height);
            cairo_fill(cr);
            cairo_destroy(cr);
            it = rules_.emplace(std::move(key), std::move(recording)).first;
        }
        // The recording is made as if the sheet stood at the page's origin; the offset moves it to
        // its slot, by the same columns and lines that drawText adds.
        cairo_set_source_surface(cr_, it->second.get(), at.column * layout_.columnWidth,
                                 at.line * layout_.lineHeight);
        cairo_paint(cr_);
        // The recording has replaced the source, and the text that follows needs black again.
        cairo_set_source_rgb(cr_, 0, 0, 0);
    }

    // Failed lookups are cached too, with found false. The reference stays valid when the map
    // grows, since an unordered_map does not move its elements.
    const FontGlyph& glyphOf(std::uint16_t code) {
        auto it = glyphs_.find(code);
        if (it != glyphs_.end()) return it->second;
        FontGlyph g;
        if (char32_t u = unicodeOf(code)) {
            cairo_scaled_font_t* font = cairo_get_scaled_font(cr_);
            std::string text = utf8(u);
            cairo_glyph_t* found = nullptr;
            int count = 0;
            if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text.data(), static_cast<int>(text.size()),
                                                 &found, &count, nullptr, nullptr,
                                                 nullptr) == CAIRO_STATUS_SUCCESS &&
                count == 1) {
                cairo_text_extents_t extents;
                cairo_scaled_font_glyph_extents(font, found, 1, &extents);
                // Dividing by the font size makes the advance independent of the part: 6 at a line
                // height of 12 is stored as 0.5.
                g = {found[0].index, extents.x_advance / layout_.lineHeight, true};
            }
            cairo_glyph_free(found);
        }
        return glyphs_.emplace(code, g).first->second;
    }

    // Every character of the sheet in one run of glyphs.
    void drawText(const PrintPage& sheet, Placement at) {
        run_.clear();
        const double size = layout_.lineHeight;
        for (std::size_t l = 0; l < sheet.lines.size(); ++l) {
            const double y = layout_.top + (static_cast<double>(l) + at.line) * size + baseline_;
            for (const PrintCell& cell : sheet.lines[l]) {
                if (isBlank(cell) || printedArms(cell.code)) continue;
                const FontGlyph& g = glyphOf(cell.code);
                if (!g.found) continue;
                // Centres the glyph in its cell: a cell two columns of 6 wide, holding a glyph of
                // advance 0.5 at size 12, shifts it by (12 - 6) / 2 = 3.
                double x = layout_.left + (cell.column + at.column) * layout_.columnWidth +
                           (cell.width * layout_.columnWidth - g.advance * size) / 2;
                run_.push_back({g.index, x, y});
            }
        }
        if (!run_.empty()) cairo_show_glyphs(cr_, run_.data(), static_cast<int>(run_.size()));
    }

    PdfSink sink_;
    bool sinkOk_ = true;
    Pattern font_;
    PageLayout base_, layout_;
    SheetGrid grid_;
    double baseline_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    cairo_font_face_t* face_ = nullptr;
    std::unordered_map<std::string, Surface> rules_;
    std::unordered_map<std::uint16_t, FontGlyph> glyphs_;
    std::vector<cairo_glyph_t> run_;
    int onPage_ = 0, pages_ = 0;
};

}  // namespace

std::optional<PrintFont> findPrintFont() {
    Pattern font = matchPrintFont();
    if (!font) return std::nullopt;
    FcChar8* family = nullptr;
    // The string belongs to the pattern, so it is copied into PrintFont before the pattern is
    // freed on return.
    if (FcPatternGetString(font.get(), FC_FAMILY, 0, &family) != FcResultMatch) return std::nullopt;
    return PrintFont{reinterpret_cast<const char*>(family)};
}

std::unique_ptr<SheetPdfWriter> openSheetPdf(const SheetPdfSetup& setup, PdfSink sink) {
    Pattern font = matchPrintFont();
    if (!font) return nullptr;
    return std::make_unique<CairoSheetPdf>(setup, std::move(sink), std::move(font));
}

std::optional<std::string> renderPdf(std::string_view job) {
    std::vector<PrintPage> pages = splitIntoPages(job);
    if (pages.empty()) return std::nullopt;
    SheetPdfSetup setup;
    // The writer fixes paper and layout when it is opened, so every page has to be measured before
    // that.
    for (const PrintPage& page : pages) setup.measure.add(page);
    std::string pdf;
    std::unique_ptr<SheetPdfWriter> writer = openSheetPdf(setup, [&pdf](std::string_view bytes) {
        pdf += bytes;
        return true;
    });
    if (!writer) return std::nullopt;
    for (const PrintPage& page : pages) writer->addSheet(page);
    if (!writer->finish()) return std::nullopt;
    return pdf;
}

}  // namespace daxo
