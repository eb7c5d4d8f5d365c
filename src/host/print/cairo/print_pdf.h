// A print job rendered as PDF pages, one page per sheet.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/print/print_module.h"

namespace daxo {

struct PrintFont {
    std::string family;
};

// The Japanese font the sheets are printed in, as fontconfig finds it.
std::optional<PrintFont> findPrintFont();

// The PDF file of the job, or nothing when there is no page to print or Cairo
// could not make one.
std::optional<std::string> renderPdf(std::string_view job);
// A writer of the sheets of daxo --sheets; null without the font.
std::unique_ptr<SheetPdfWriter> openSheetPdf(const SheetPdfSetup& setup, PdfSink sink);

}  // namespace daxo
