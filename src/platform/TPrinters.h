#pragma once

#include <QString>
#include <memory>

class QPagedPaintDevice;
class QWidget;

// The system's printers. The program reaches them through Qt Print Support in the module memorin_print, loaded
// when the print dialog first asks, so that the program starts without that library; tests put a printer of
// their own in its place.
class TPrinters
{
public:
    virtual ~TPrinters() = default;

    // A printer is set up on this computer.
    virtual bool Available() = 0;
    // The system's print dialog; the chosen printer, ready to be painted on page after page (the job goes to the
    // printer when the device is deleted), or null when the person cancelled. documentName names the job.
    virtual std::unique_ptr<QPagedPaintDevice> Choose(QWidget* parent, const QString& documentName) = 0;
};

// The module's one entry point; the version in the name keeps a module of another build from being used.
#define MEMORIN_PRINT_ENTRY "memorin_print_create_v1"
extern "C" {
using TPrintersFactory = TPrinters* (*)();
}

// The printers of the module, loaded on first use; without the module there is no printer.
class TModulePrinters : public TPrinters
{
public:
    TModulePrinters();
    ~TModulePrinters() override;

    bool Available() override;
    std::unique_ptr<QPagedPaintDevice> Choose(QWidget* parent, const QString& documentName) override;

private:
    TPrinters* Module();

    bool m_tried = false;
    std::unique_ptr<TPrinters> m_module;
};
