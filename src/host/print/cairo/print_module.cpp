// The printing module: PDF rendering (Cairo, fontconfig) and the print queue
// (CUPS), loaded by the host at the first print job; and the progress chart
// of daxo --history (Cairo).
#include "host/print/print_module.h"

#include "host/print/cairo/print_pdf.h"
#include "host/print/cairo/print_queue.h"
#include "host/print/cairo/progress_chart.h"
#include "host/print/print_layout.h"

extern "C" __attribute__((visibility("default"))) const daxo::PrintModule* daxo_print_module() {
    static const daxo::PrintModule module{daxo::renderPdf,    daxo::defaultQueueState,
                                          daxo::paperMedia,   daxo::sendToQueue,
                                          daxo::openSheetPdf, daxo::renderProgressChart};
    return &module;
}
