// Where the printer bytes of the real host go.
#pragma once

#include <string>
#include <string_view>

namespace daxo {

class PrinterDevice {
public:
    // Bytes of the current job (one action of the print/file menu).
    void write(std::string_view bytes);
    // Ends the job; false when it could not be delivered.
    bool endJob();

private:
    std::string job_;
};

}  // namespace daxo
