/*
 * A group box of three radio choices for how the test date filters expressions, each choice having
 * the id of its position. Only the second choice enables the period combo, and only the third
 * enables the date edit with its up-down. RuleChanged applies this after every clicked or
 * programmatic change. The up-down moves the typed date by whole days using the regional settings.
 */
#include "testing/TDateRuleGroup.h"

#include "data/TDateText.h"
#include "testing/TPeriodBoundary.h"
#include "widgets/TUpDown.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

TDateRuleGroup::TDateRuleGroup(const TRegionalSettings& regional, QWidget* parent)
    : QGroupBox(QStringLiteral("Datum zkoušení"), parent), m_regional(regional)
{
    setObjectName(QStringLiteral("rgDatum"));
    m_rgDatum = new QButtonGroup(this);
    const QStringList items{QStringLiteral("zahrnout všechny vybrané výrazy"),
                            QStringLiteral("vynechat výrazy, které byly zkoušeny"),
                            QStringLiteral("vynechat výrazy, které byly zkoušeny po datu")};
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], this);
        item->setObjectName(QStringLiteral("rgDatum_%1").arg(i));
        // The id equals the index, so Rule and SetRule work in 0, 1 and 2.
        m_rgDatum->addButton(item, i);
        layout->addWidget(item, i, 0);
    }
    m_cbData = new QComboBox(this);
    m_cbData->setObjectName(QStringLiteral("cbData"));
    m_cbData->addItems(PeriodItems());
    // The combo and the date edit have no captions of their own, so they take the texts of the
    // choices they belong to as accessible names.
    m_cbData->setAccessibleName(items[1]);
    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setFixedWidth(100);
    m_edit1->setAccessibleName(items[2]);
    m_udDny = new TUpDown("udDny", this);
    m_udDny->setAccessibleName(items[2]);
    // Arrow keys pressed in the date edit also step the date through the up-down.
    m_udDny->WatchArrowKeys(m_edit1);
    layout->addWidget(m_cbData, 1, 1);
    layout->addWidget(TUpDown::Beside(m_edit1, m_udDny, this), 2, 1);
    m_rgDatum->button(0)->setChecked(true);
    // setChecked does not emit idClicked, so the enabled states are applied here by hand; SetRule
    // does the same.
    RuleChanged();

    connect(m_rgDatum, &QButtonGroup::idClicked, this, [this] { RuleChanged(); });
    // Each step replaces the edit's text with that date moved by the given number of days.
    connect(m_udDny, &TUpDown::StepRequested, this,
            [this](int days) { m_edit1->setText(MoveDateText(m_edit1->text(), days, m_regional)); });
}

int TDateRuleGroup::Rule() const
{
    // checkedId is -1 when nothing is checked, and that is reported as the first rule.
    return std::max(0, m_rgDatum->checkedId());
}

void TDateRuleGroup::SetRule(int rule)
{
    // Out-of-range values clamp, so 5 selects the third choice and -1 the first.
    m_rgDatum->button(std::clamp(rule, 0, 2))->setChecked(true);
    RuleChanged();
}

int TDateRuleGroup::Period() const
{
    return m_cbData->currentIndex();
}

void TDateRuleGroup::SetPeriod(int period)
{
    // Clamped to 0..PeriodCount-1, so an out-of-range stored period still selects a row.
    m_cbData->setCurrentIndex(std::clamp(period, 0, PeriodCount - 1));
}

QString TDateRuleGroup::DateText() const
{
    return m_edit1->text();
}

void TDateRuleGroup::SetDateText(const QString& text)
{
    m_edit1->setText(text);
}

void TDateRuleGroup::RuleChanged()
{
    const int rule = m_rgDatum->checkedId();
    m_cbData->setEnabled(rule == 1);
    m_edit1->setEnabled(rule == 2);
    m_udDny->setEnabled(rule == 2);
}
