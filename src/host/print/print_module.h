// The printing module (daxo_print.so): PDF pages (Cairo, fontconfig), the
// print queue (CUPS) and the progress chart of daxo --history, loaded at the
// first use, so that none of those libraries is loaded at start-up.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/print/print_layout.h"

namespace daxo {

enum class QueueState {
    None,      // no queue is configured, or no print service answers
    Ready,     // the default queue takes jobs and prints them
    NotReady,  // the default queue is stopped or refuses jobs
};

struct ChartPoint {
    double day = 0;  // days since 1970-01-01, the time of day as a fraction
    int seconds = 0;
};

struct ChartSeries {
    int digits = 0;
    std::vector<ChartPoint> points;  // in the order played
    int earlier = 0;                 // finished games before the points, not drawn
    std::string heading;             // the panel's, in the reader's language; empty: in English
};

// The chart's other texts in the reader's language; each %s stands for a value, in order.
struct ChartWords {
    std::string title = "DAXO: the time of each game, in the order played";
    std::string medianLine = "- - median of the last 10";
    std::string seconds = "%s s";  // a time up to 99 s
    std::string summary = "best %s, median of the last %s: %s";
    std::string best = "best %s";
};

enum class ChartFormat { Svg, Png, Pdf };

// The sheets of daxo --sheets, made one at a time and put on their pages as
// they come, so that nothing of a page is kept once it is drawn.
struct SheetPdfSetup {
    SheetsMeasure measure;         // every sheet of the run
    const Paper* paper = nullptr;  // instead of the paper of the game's rule
    std::string subject;           // the document's subject (the seed that makes it again)
};
// A part of the run: its sheets start a new page.
struct SheetPart {
    int perPage = 1;     // sheets to a page, in rows and columns where they fit; 0: as many as fit
    bool small = false;  // at half the size
    SheetBox cell;       // the box of the part's largest sheet
};
// Takes the PDF as it is made; false stops it.
using PdfSink = std::function<bool(std::string_view)>;

class SheetPdfWriter {
public:
    virtual ~SheetPdfWriter() = default;
    // The sheets added from now on start a page and go on it as the part
    // says; the grid tells how many go on a page.
    virtual SheetGrid beginPart(const SheetPart& part) = 0;
    // One sheet, a page of the printer's job.
    virtual void addSheet(const PrintPage& sheet) = 0;
    // The last page drawn and the document ended: the number of pages, or
    // nothing when it could not be made or the sink refused it.
    virtual std::optional<int> finish() = 0;
};

// What the printing module offers the printer and the commands.
struct PrintModule {
    std::optional<std::string> (*renderPdf)(std::string_view job);
    QueueState (*defaultQueueState)();
    // The paper of the job's pages, by the name a print queue knows it by.
    std::string_view (*paperMedia)(std::string_view job);
    bool (*sendToQueue)(std::string_view pdf, std::string_view media);
    // The sheets of a run, one at a time; null without the font.
    std::unique_ptr<SheetPdfWriter> (*openSheetPdf)(const SheetPdfSetup& setup, PdfSink sink);
    // The game log's progress as a picture (daxo --history --chart).
    std::optional<std::string> (*renderProgressChart)(const std::vector<ChartSeries>& series,
                                                      ChartFormat format, const ChartWords& words);
};

// The printing module, loaded on the first call; null when it is missing or
// does not load (then no PDF can be made, as without its libraries).
const PrintModule* printModule();

}  // namespace daxo

// The entry point the module exports.
extern "C" {
using DaxoPrintModuleEntry = const daxo::PrintModule* (*)();
}
