// The system's print queue (CUPS).
#pragma once

#include <string_view>

#include "host/print/print_module.h"

namespace daxo {

// The queue lp prints to when it is given none: LPDEST, PRINTER, the user's
// and the system's lpoptions, then the server's default.
QueueState defaultQueueState();

// Hands the PDF to lp for the default queue, on paper of the media given (a
// name such as jis_b5_182x257mm), so that the queue takes the right paper or
// asks for it; false when lp is missing or the queue did not take the job.
bool sendToQueue(std::string_view pdf, std::string_view media);

}  // namespace daxo
