#include "host/print/cairo/print_pdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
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

Pattern matchPrintFont() {
    Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(FontStack)));
    if (!wanted) return nullptr;
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(nullptr, wanted.get(), &result));
}

char32_t unicodeOf(std::uint16_t code) {
    if (code >= 0x20 && code < 0x7F) return code;
    if (code >= 0xA1 && code <= 0xDF) return 0xFF61 + (code - 0xA1);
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
    auto it = std::lower_bound(byCode.begin(), byCode.end(), code,
                               [](const SjisEntry& e, std::uint16_t c) { return e.code < c; });
    return it != byCode.end() && it->code == code ? it->unicode : 0;
}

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

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void drawRules(cairo_t* cr, const PrintPage& page, const PageLayout& layout) {
    for (const RuledBar& bar : ruledBars(page, layout))
        cairo_rectangle(cr, bar.x, bar.y, bar.width, bar.height);
    cairo_fill(cr);
}

void drawText(cairo_t* cr, const PrintPage& page, const PageLayout& layout) {
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    double baseline = (layout.lineHeight - (font.ascent + font.descent)) / 2 + font.ascent;
    for (std::size_t l = 0; l < page.lines.size(); ++l) {
        for (const PrintCell& cell : page.lines[l]) {
            if (isBlank(cell) || printedArms(cell.code)) continue;
            char32_t u = unicodeOf(cell.code);
            if (u == 0) continue;
            std::string text = utf8(u);
            cairo_text_extents_t glyph;
            cairo_text_extents(cr, text.c_str(), &glyph);
            double x = layout.left + cell.column * layout.columnWidth +
                       (cell.width * layout.columnWidth - glyph.x_advance) / 2;
            cairo_move_to(cr, x, layout.top + static_cast<double>(l) * layout.lineHeight + baseline);
            cairo_show_text(cr, text.c_str());
        }
    }
}

}  // namespace

std::optional<PrintFont> findPrintFont() {
    Pattern font = matchPrintFont();
    if (!font) return std::nullopt;
    FcChar8* family = nullptr;
    if (FcPatternGetString(font.get(), FC_FAMILY, 0, &family) != FcResultMatch) return std::nullopt;
    return PrintFont{reinterpret_cast<const char*>(family)};
}

std::optional<std::string> renderPdf(std::string_view job) { return renderPdfPacked(job, 1); }

std::optional<std::string> renderPdfPacked(std::string_view job, int sheetsPerPage) {
    std::vector<PrintPage> pages = splitIntoPages(job);
    Pattern font = matchPrintFont();
    if (pages.empty() || !font) return std::nullopt;
    PageLayout layout = layoutFor(pages);
    if (sheetsPerPage > 1) pages = packSheets(pages, sheetsPerPage, linesPerPage(layout));

    std::string pdf;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(appendTo, &pdf, layout.paper.width, layout.paper.height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "DAXO");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "DAXO");
    cairo_t* cr = cairo_create(surface);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(font.get());
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, layout.lineHeight);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const PrintPage& page : pages) {
        drawRules(cr, page, layout);
        drawText(cr, page, layout);
        cairo_show_page(cr);
    }
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_font_face_destroy(face);
    cairo_surface_finish(surface);
    ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) return std::nullopt;
    return pdf;
}

}  // namespace daxo
