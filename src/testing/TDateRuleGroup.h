#pragma once

#include "platform/TRegionalSettings.h"

#include <QGroupBox>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class TUpDown;

// The group "Datum zkoušení" of the test settings and the profile editor: which expressions a test leaves out
// by the date they were last tested. Rule 0 takes them all, rule 1 leaves out those tested within a period
// (cbData), rule 2 those tested after a date (Edit1, whose arrows move it a day at a time). Only the control
// of the chosen rule is enabled.
class TDateRuleGroup : public QGroupBox
{
    Q_OBJECT

public:
    TDateRuleGroup(const TRegionalSettings& regional, QWidget* parent = nullptr);

    // 0, 1 or 2; a rule out of that range chooses the nearest one.
    int Rule() const;
    void SetRule(int rule);
    // The index of the period of rule 1.
    int Period() const;
    void SetPeriod(int period);
    // The date of rule 2 as the person wrote it.
    QString DateText() const;
    void SetDateText(const QString& text);

private:
    void RuleChanged();

    TRegionalSettings m_regional;
    QButtonGroup* m_rgDatum;
    QComboBox* m_cbData;
    QLineEdit* m_edit1;
    TUpDown* m_udDny;
};
