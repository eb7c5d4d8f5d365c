// A print job as the page prints it: every sheet a page of vector lines and
// text (SVG), laid out on the printer's character grid exactly as the PDF
// pages of the native build, on the paper the printing prompt names.
#pragma once

#include <string>
#include <string_view>

namespace daxo {

struct PrintDocument {
    // The CSS page size, e.g. "182mm 257mm" (JIS B5); empty when nothing prints.
    std::string pageSize;
    // One <svg> element a sheet.
    std::string html;
    int pages = 0;
};

PrintDocument printDocument(std::string_view job);

// Text into HTML: &, < and > as entities.
void appendHtmlEscaped(std::string& out, std::string_view text);

}  // namespace daxo
