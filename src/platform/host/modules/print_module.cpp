// The printing module: PDF rendering (Cairo, fontconfig) and the print queue
// (CUPS), loaded by the host at the first print job; and the progress chart
// of daxo --history (Cairo).
#include "platform/host/loadable_module.h"
#include "platform/host/print_layout.h"
#include "platform/host/print_pdf.h"
#include "platform/host/print_queue.h"
#include "platform/host/progress_chart.h"

extern "C" __attribute__((visibility("default"))) const daxo::PrintModule* daxo_print_module() {
    static const daxo::PrintModule module{daxo::renderPdf,       daxo::defaultQueueState,
                                          daxo::paperMedia,      daxo::sendToQueue,
                                          daxo::renderPdfPacked, daxo::renderProgressChart};
    return &module;
}
