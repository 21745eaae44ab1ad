#pragma once

#include "library/TPrintLayout.h"

class QPagedPaintDevice;

// Draws a document on paper or into a PDF: breaks it into pages with the device's own fonts (DejaVu Sans, which
// holds the Czech, Cyrillic and Greek letters; a PDF embeds what it uses) and paints page after page, each with
// its footer: the date, the document's name and "Strana n z N".
namespace TPrintRenderer {

// The pages painted; 0 when the device could not be painted on.
int Render(const TPrintDocument& document, QPagedPaintDevice& device);

} // namespace TPrintRenderer
