#pragma once

#include <QString>

// What an export tells the progress window while it writes.
class TExportProgress
{
public:
    virtual ~TExportProgress() = default;

    // The cover "Probíhá příprava na export..." over the labels, while the next part is prepared.
    virtual void Cover() = 0;
    virtual void Uncover() = 0;
    virtual void SetSection(const QString& text) = 0;
    // The bar at 0 of maximum.
    virtual void Restart(qint64 maximum) = 0;
    // One unit done: the bar moves on and the percent follows.
    virtual void Step() = 0;
    // The bar at its maximum.
    virtual void Complete() = 0;
    // Called now and then while a part is prepared, so that the window stays alive.
    virtual void Wait() {}
    // The person stopped the export: the writer stops at the next row, and no file is left.
    virtual bool Cancelled() const { return false; }
};
