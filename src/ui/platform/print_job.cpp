/*
 * Submits a PDF on disk as a CUPS job and later translates the server's view of that job into a
 * JobStatus. HandJobToCups yields the job number, which CupsJobStatus takes along with the same
 * queue name whenever the caller asks again. Nothing is kept between calls: a status is a fresh
 * IPP request, followed by a second one about the queue only for job states that a stopped queue
 * would explain.
 */
#include "ui/platform/print_job.h"

#include <cups/cups.h>

#include <QStringList>
#include <memory>

namespace gc::ui {

namespace {

struct IppFree {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppPointer = std::unique_ptr<ipp_t, IppFree>;

// CUPS keeps only the latest error, so read this before another request replaces it.
QString LastError() { return QString::fromUtf8(cupsLastErrorString()); }

// IPP_TAG_ZERO accepts the attribute whatever its type. A missing or valueless one gives an empty
// string, which CupsJobStatus takes as the cue to try its next source.
QString Text(ipp_t* response, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    if (!attribute || ippGetCount(attribute) < 1) return {};
    return QString::fromUtf8(ippGetString(attribute, 0, nullptr));
}

// Drops "none", the IPP keyword for having no reasons, so that such a list joins to an empty
// string and the fallback text gets its turn.
QStringList Texts(ipp_t* response, const char* name) {
    QStringList texts;
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    for (int i = 0; attribute && i < ippGetCount(attribute); ++i) {
        const QString text = QString::fromUtf8(ippGetString(attribute, i, nullptr));
        if (!text.isEmpty() && text != QStringLiteral("none")) texts.append(text);
    }
    return texts;
}

// A missing attribute gives 0. IPP job and printer states start at 3, so 0 matches no named case
// in CupsJobStatus and never looks like a stopped queue.
int Number(ipp_t* response, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ENUM);
    return attribute ? ippGetInteger(attribute, 0) : 0;
}

// Assembled by CUPS so that characters special in a URI are percent-encoded: a space in the name
// becomes %20.
QByteArray PrinterUri(const QString& printer) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", printer.toUtf8().constData());
    return QByteArray(uri);
}

// Whether the queue is stopped (disabled): its jobs wait until it starts.
bool QueueStopped(const QString& printer) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 PrinterUri(printer).constData());
    static const char* const wanted[] = {"printer-state"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr,
                  wanted);
    // cupsDoRequest frees the request itself, even when it fails, so only the response needs an
    // owner. No answer counts as not stopped.
    const IppPointer response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    return response && Number(response.get(), "printer-state") == IPP_PSTATE_STOPPED;
}

}  // namespace

// cupsAddOption copies its strings, so the temporary byte arrays may die at once; it can also move
// the array, so count and options must both be carried from call to call. The file's contents are
// sent before cupsPrintFile2 returns, which lets the caller delete the PDF afterwards.
JobStatus HandJobToCups(const QString& printer, const QString& pdf, const QString& title,
                        const QString& media, bool landscape, int& jobId) {
    cups_option_t* options = nullptr;
    int count = 0;
    // Colour is asked for in the job itself: a driver without a colour choice
    // would otherwise leave the queue's default, which may be grey.
    count = cupsAddOption("print-color-mode", "color", count, &options);
    if (!media.isEmpty())
        count = cupsAddOption("media", media.toUtf8().constData(), count, &options);
    if (landscape) count = cupsAddOption("landscape", "", count, &options);
    count = cupsAddOption("document-format", "application/pdf", count, &options);
    jobId =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(),
                       pdf.toLocal8Bit().constData(), title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    // A failed submission returns 0, so jobId is positive only for a job the server took.
    if (jobId <= 0) return {JobStatus::State::Failed, LastError()};
    return {JobStatus::State::Underway, {}};
}

JobStatus CupsJobStatus(const QString& printer, int jobId) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 PrinterUri(printer).constData());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    static const char* const wanted[] = {"job-state", "job-state-reasons",
                                         "job-printer-state-message", "job-state-message"};
    // The 4 is the length of wanted and has to change with it.
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr,
                  wanted);
    const IppPointer response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    // The server could not be asked: the job was accepted, so it is left to it.
    if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return {JobStatus::State::Underway, {}};
    // A job being processed, or an answer without a state, ends in the default case and stays
    // Underway.
    switch (Number(response.get(), "job-state")) {
        case IPP_JSTATE_COMPLETED:
            return {JobStatus::State::Printed, {}};
        case IPP_JSTATE_STOPPED:
            // Held by a stopped queue, it prints once the queue starts; on a
            // queue that runs, it was stopped by an error (a filter failed).
            if (QueueStopped(printer)) return {JobStatus::State::Waiting, {}};
            [[fallthrough]];
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED: {
            // The first text that isn't empty wins, and the last is fixed, so a failure reported
            // here always carries a reason.
            QString reason = Text(response.get(), "job-printer-state-message");
            if (reason.isEmpty()) reason = Text(response.get(), "job-state-message");
            if (reason.isEmpty()) reason = Texts(response.get(), "job-state-reasons").join(u", ");
            if (reason.isEmpty()) reason = QStringLiteral("The job was cancelled.");
            return {JobStatus::State::Failed, reason};
        }
        case IPP_JSTATE_PENDING:
        case IPP_JSTATE_HELD:
            if (QueueStopped(printer)) return {JobStatus::State::Waiting, {}};
            return {JobStatus::State::Underway, {}};
        default:
            return {JobStatus::State::Underway, {}};
    }
}

}  // namespace gc::ui
