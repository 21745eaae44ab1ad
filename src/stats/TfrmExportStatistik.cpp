/*
 * A modal dialog that chooses which statistics sections go into a CSV file and where the file
 * goes. Open stores what the statistics window last showed and runs exec. Export checks the ticks
 * and the target, then passes the writing to TCsvExportRun with a callback that builds
 * TStatisticsQueries and TStatisticsCsv over that stored input. done clears the path and ticks all
 * three boxes again on every close, whether accepted or cancelled, so each opening starts the same
 * way.
 */
#include "stats/TfrmExportStatistik.h"

#include "export/TCsvExportRun.h"
#include "export/TWindows1250Writer.h"
#include "platform/TFileDialogService.h"
#include "platform/TMessageService.h"
#include "platform/TWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using TWidgets::GreyNote;

TfrmExportStatistik::TfrmExportStatistik(TDataStore& store, TMessageService& messages,
                                         TFileDialogService& fileDialogs, const TEnvironment& env,
                                         QWidget* parent)
    : QDialog(parent), m_store(store), m_messages(messages), m_fileDialogs(fileDialogs), m_env(env)
{
    setObjectName(QStringLiteral("frmExportStatistik"));
    setWindowTitle(QStringLiteral("Export statistik do souboru CSV"));
    setModal(true);

    auto* root = new QVBoxLayout(this);
    root->addWidget(GreyNote(QStringLiteral("Statistiky jsou vypočteny pouze z vybraných dat."), this));

    auto* sections = new QGroupBox(QStringLiteral("Exportovat do souboru CSV"), this);
    auto* sectionsLayout = new QVBoxLayout(sections);
    // Each section is a checkbox that starts ticked, with a grey note indented 20 px beneath it.
    // The box is returned so the dialog can read it at export time.
    auto addSection = [&](const char* name, const QString& caption, const QString& note) {
        auto* box = new QCheckBox(caption, sections);
        box->setObjectName(QLatin1String(name));
        box->setChecked(true);
        sectionsLayout->addWidget(box);
        QLabel* explanation = GreyNote(note, sections);
        explanation->setContentsMargins(20, 0, 0, 4);
        sectionsLayout->addWidget(explanation);
        return box;
    };
    m_cbCelkove = addSection(
        "cbCelkove", QStringLiteral("Celkové statistiky"),
        QStringLiteral("(součet všech zkoušení, správných a chybných odpovědí a celková úspěšnost)"));
    m_cbVyrazy = addSection(
        "cbVyrazy", QStringLiteral("Statistiky jednotlivých výrazů"),
        QStringLiteral("(součet zkoušení, správných a chybných odpovědí a úspěšnosti jednotlivých výrazů)"));
    m_cbZkouseni = addSection("cbZkouseni", QStringLiteral("Rozpis jednotlivých zkoušení"),
                              QStringLiteral("(datum, výraz a správnost odpovědi u každého zkoušení)"));
    root->addWidget(sections);

    const TWidgets::TFileTarget target = TWidgets::CsvFileTarget(this);
    m_eCil = target.path;
    m_eCil->setMinimumWidth(320);
    m_sbProchazet = target.browse;
    root->addWidget(target.group);

    // The only format written; the list stays hidden.
    m_cbFormat = new QComboBox(this);
    m_cbFormat->setObjectName(QStringLiteral("cbFormat"));
    m_cbFormat->addItem(QStringLiteral("CSV (oddělený středníky)"));
    m_cbFormat->hide();

    const TWidgets::TDialogButtons buttons = TWidgets::ExportCloseRow(
        this, "bOk", QStringLiteral("Zahájit export vybraných statistik"), "bStorno");
    m_bOk = buttons.ok;
    m_bStorno = buttons.storno;
    root->addLayout(buttons.row);
    // The dialog is fixed to its size once all visible widgets are in. The hidden format list
    // takes no space.
    setFixedSize(sizeHint());

    connect(m_sbProchazet, &QToolButton::clicked, this, &TfrmExportStatistik::Browse);
    connect(m_bOk, &QPushButton::clicked, this, &TfrmExportStatistik::Export);
    connect(m_bStorno, &QPushButton::clicked, this, &TfrmExportStatistik::reject);
}

void TfrmExportStatistik::Open(const TStatsExportInput& input)
{
    m_input = input;
    // Export leaves the buttons disabled after a successful write, which closes the dialog, so
    // each opening must enable them again before exec.
    EnableButtons(true);
    exec();
}

void TfrmExportStatistik::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_eCil->setFocus();
}

void TfrmExportStatistik::done(int result)
{
    m_eCil->clear();
    m_cbCelkove->setChecked(true);
    m_cbVyrazy->setChecked(true);
    m_cbZkouseni->setChecked(true);
    QDialog::done(result);
}

void TfrmExportStatistik::EnableButtons(bool enabled)
{
    m_bOk->setEnabled(enabled);
    m_bStorno->setEnabled(enabled);
}

void TfrmExportStatistik::Browse()
{
    const QString path = TCsvExportRun::BrowseTarget(
        m_fileDialogs, m_eCil->text(), m_env.programFolder,
        QStringLiteral("CSV soubory (*.csv);;HTML soubory (*.htm);;TXT soubory (*.txt)"));
    if (!path.isEmpty())
        m_eCil->setText(path);
}

void TfrmExportStatistik::Export()
{
    TStatsCsvSections sections;
    sections.totals = m_cbCelkove->isChecked();
    sections.perExpression = m_cbVyrazy->isChecked();
    sections.answers = m_cbZkouseni->isChecked();
    // With nothing ticked, only a message is shown and the dialog stays open.
    if (!sections.totals && !sections.perExpression && !sections.answers) {
        m_messages.Information(
            QStringLiteral("Typ statistik"),
            QStringLiteral("Není zaškrtnut žádný typ statistik.\nZaškrtněte jeden nebo více typů "
                           "statistik, které chcete exportovat."));
        return;
    }
    const TCsvExportRun run(QStringLiteral("statistik"), m_messages, m_env.programFolder, m_env.supportEmail);
    // When the typed target is refused, nothing is written and the buttons stay enabled.
    if (!run.TargetGiven(m_eCil->text()))
        return;
    // Both buttons stay off while Run writes. They come back only on failure, because success
    // closes the dialog.
    EnableButtons(false);
    // Run takes the path by reference and may change it, for example by forcing the exact .csv
    // extension. The field is then set to the path Run ended with.
    QString path = m_eCil->text();
    const bool written =
        run.Run(this, m_progress, path, TCsvDestination::Extension::ExactCsv,
                [&](TWindows1250Writer& writer, TExportProgress& progress) {
                    // Run calls this with the writer and progress it created. The queries are
                    // built on the dialog's store, and TStatisticsCsv reads the selection and
                    // figures stored by Open.
                    TStatisticsQueries queries(m_store);
                    return TStatisticsCsv(queries, m_env.regional).Write(writer, m_input, sections, progress);
                });
    m_eCil->setText(path);
    // A failed write keeps the dialog open with the path and ticks as they were, so the user can
    // try again.
    if (!written) {
        EnableButtons(true);
        return;
    }
    accept();
}
