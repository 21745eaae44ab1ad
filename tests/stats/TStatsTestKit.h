#pragma once

#include "TGuiTestApp.h"
#include "stats/TfrmStatistiky.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <functional>

// Helpers shared by the tests of the statistics window and the two exports.
namespace StatsTestKit {

// The signed-in user's statistics, opened from the start window.
inline TfrmStatistiky* OpenStatistics(TGuiTestApp& t, const QString& name)
{
    t.SignIn(name, QString(), "sbStatistiky");
    return t.App().frmStatistiky();
}

template <typename T> T* Get(QWidget* window, const char* name)
{
    return TGuiTestApp::Control<T>(window, name);
}

inline QString LabelText(QWidget* window, const char* name)
{
    auto* label = Get<QLabel>(window, name);
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// The shown texts of a grid's visible columns, row by row, cells joined by "|".
inline QStringList Rows(QTableView* grid)
{
    QStringList rows;
    QAbstractItemModel* model = grid->model();
    while (model->canFetchMore({}))
        model->fetchMore({});
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int visual = 0; visual < model->columnCount(); ++visual) {
            const int c = grid->horizontalHeader()->logicalIndex(visual);
            if (!grid->isColumnHidden(c))
                cells << model->index(r, c).data().toString();
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// One way of driving a modal dialog for every test (tests/support).
using ::WithDialog;

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// The expected file: UTF-8 source text in Windows-1250, lines joined by CR LF.
QByteArray Cp1250(const QString& text);

} // namespace StatsTestKit

namespace StatsTestKit {

// A learner of real size, each list of the statistics longer than a grid's batch of rows: Eva's book
// "Angličtina" with the chapters "Barvy" (10 expressions) and "Slovíčka" (650), the first expression of
// "Slovíčka" answered 640 times (20 right: 3,125 %), every other one once and right; her answer to the one
// expression of Petr's shared book "Němčina" was wrong.
struct TLargeLog
{
    int eva = 0;
    int petr = 0;
    int book = 0;
    int chapter = 0; // Slovíčka
    int first = 0;   // its first expression
    int foreignBook = 0;
    static constexpr int kFirstAnswers = 640;
    static constexpr int kFirstCorrect = 20;
    static constexpr int kSlovicka = 650;
    static constexpr int kBarvy = 10;
};
TLargeLog MakeLargeLog(TTestFolder& f);

// The grid's model holds only its first batch: the rest is still to be read from the open reader.
inline bool Unscrolled(QTableView* grid)
{
    return grid->model()->canFetchMore({}) && grid->model()->rowCount() < 300;
}

} // namespace StatsTestKit
