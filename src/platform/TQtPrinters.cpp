// The system's printers over Qt Print Support: the module memorin_print.
#include "platform/TPrinters.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

class TQtPrinters : public TPrinters
{
public:
    // Available as soon as the system lists at least one printer name.
    bool Available() override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    std::unique_ptr<QPagedPaintDevice> Choose(QWidget* parent, const QString& documentName) override
    {
        // Page size and orientation are set before the dialog so that it opens with them; the user
        // may still change them there.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(documentName);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageOrientation(QPageLayout::Portrait);
        QPrintDialog dialog(printer.get(), parent);
        dialog.setWindowTitle(QStringLiteral("Tisk"));
        // The document decides its pages: no range to choose.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        // On cancel the printer is destroyed and null returned; on acceptance the caller owns the
        // configured printer and draws its pages on it.
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        return printer;
    }
};

} // namespace

// Exported with C linkage so that the module's entry point can be found by name; the caller owns
// the new object.
extern "C" Q_DECL_EXPORT TPrinters* memorin_print_create_v1()
{
    return new TQtPrinters;
}
