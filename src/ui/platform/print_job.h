// A print job handed to the CUPS server, and what became of it.
#pragma once

#include <QString>

namespace gc::ui {

struct JobStatus {
    enum class State {
        Printed,   // done, or handed over to a queue that prints it
        Underway,  // still with the server: ask again
        Waiting,   // held on a stopped queue; it prints once the queue starts
        Failed,    // refused, aborted or cancelled; reason says why
    };
    State state = State::Printed;
    QString reason;
};

// Hands the PDF file pdf to the CUPS queue printer as a job titled title, in
// colour (also on a queue whose driver offers no colour choice), on the paper
// media (a page size name as the queue knows it; empty for its default),
// turned when landscape. On success jobId is the server's job number and the
// state Underway; a refused job is Failed with the server's reason.
JobStatus HandJobToCups(const QString& printer, const QString& pdf, const QString& title,
                        const QString& media, bool landscape, int& jobId);

// The state of job jobId on printer, from the server. A job held by a
// stopped queue is Waiting; aborted and cancelled jobs, and jobs stopped by
// an error on a running queue, are Failed with the server's message.
JobStatus CupsJobStatus(const QString& printer, int jobId);

}  // namespace gc::ui
