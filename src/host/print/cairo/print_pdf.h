// A print job rendered as PDF pages, one page per sheet.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace daxo {

struct PrintFont {
    std::string family;
};

// The Japanese font the sheets are printed in, as fontconfig finds it.
std::optional<PrintFont> findPrintFont();

// The PDF file of the job, or nothing when there is no page to print or Cairo
// could not make one.
std::optional<std::string> renderPdf(std::string_view job);
// The same with up to sheetsPerPage sheets stacked on a page where they fit,
// each drawn at the size it has alone on a page.
std::optional<std::string> renderPdfPacked(std::string_view job, int sheetsPerPage);

}  // namespace daxo
