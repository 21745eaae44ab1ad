/*
 * Reads the shared settings controls into a TTestProfile field by field; every pointer of the
 * struct is dereferenced, so each must be set before Profile is called.
 */
#include "testing/TProfileControls.h"

#include "testing/TChapterPicker.h"
#include "testing/TDateRuleGroup.h"
#include "testing/TRangeEdits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

TTestProfile TProfileControls::Profile(int book, bool unlimited) const
{
    TTestProfile p;
    p.kniha = book;
    p.kapitoly = chapters->ChosenChapters();
    p.dnu = dates->DateText();
    p.kdy = dates->Period();
    p.zkouseniMin = count->From();
    p.zkouseniMax = count->To();
    p.uspesnostMin = success->From();
    p.uspesnostMax = success->To();
    p.zkouseniNeomezene = unlimited;
    p.vynechat = dates->Rule();
    // Only two answer columns are stored: the first item gives 0, any later item gives 1, and no
    // choice (index -1) also gives 0.
    p.odpoved = answer->currentIndex() > 0 ? 1 : 0;
    p.poznamka = notes->isChecked();
    p.podminka = both->isChecked();
    return p;
}
