/*
 * Forwards Available and Choose to the printers that the print module creates, loading the module
 * on the first call. Without the module or its entry point there is no printer, and Choose returns
 * null.
 */
#include "platform/TPrinters.h"

#include "platform/TModules.h"

#include <QPagedPaintDevice>

TModulePrinters::TModulePrinters() = default;
TModulePrinters::~TModulePrinters() = default;

TPrinters* TModulePrinters::Module()
{
    if (!m_tried) {
        // Set before resolving, so a failed load is never tried again.
        m_tried = true;
        const auto create = reinterpret_cast<TPrintersFactory>(
            TModules::Resolve(QStringLiteral("memorin_print"), MEMORIN_PRINT_ENTRY, nullptr));
        if (create)
            m_module.reset(create());
    }
    return m_module.get();
}

bool TModulePrinters::Available()
{
    TPrinters* module = Module();
    return module && module->Available();
}

std::unique_ptr<QPagedPaintDevice> TModulePrinters::Choose(QWidget* parent, const QString& documentName)
{
    TPrinters* module = Module();
    return module ? module->Choose(parent, documentName) : nullptr;
}
