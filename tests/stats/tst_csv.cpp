/*
 * Data-driven tests of the parts of the statistics CSV export that depend on values alone: quoting
 * one field, the text of a real number, the .csv extension rule and the folder part of a path.
 * Each *_data slot lists rows. Its partner slot fetches each row and compares it with one call.
 */
#include "export/TCsvDestination.h"
#include "export/TCsvField.h"
#include "stats/TStatisticsCsv.h"
#include "stats/TStatisticsModel.h"

#include <QTest>

// The pieces of the CSV files that depend on values alone.
class tst_Csv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void field_data();
    void field();
    void realText_data();
    void realText();
    void extension_data();
    void extension();
    void folderOf_data();
    void folderOf();
};

void tst_Csv::field_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    // The separator is a semicolon, so a comma needs no quotes. A semicolon, a quote, LF or CR
    // makes the field quoted, with every inner quote doubled.
    QTest::newRow("plain") << "kůň"
                           << "kůň";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("comma stays bare") << "a, b"
                                      << "a, b";
    QTest::newRow("semicolon") << "a;b"
                               << "\"a;b\"";
    QTest::newRow("quotes doubled") << "say \"hi\""
                                    << "\"say \"\"hi\"\"\"";
    QTest::newRow("line feed") << "a\nb"
                               << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << "\"a\rb\"";
}

void tst_Csv::field()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    QCOMPARE(CsvField(value), written);
}

void tst_Csv::realText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // The rows expect the given separator as the decimal sign, at most 15 significant digits and
    // no trailing zeros. 200/3 gives "66,6666666666667", 12.5 gives "12,5", and whole values show
    // no fraction.
    QTest::newRow("whole") << 2.0 << "2";
    QTest::newRow("hundred") << 100.0 << "100";
    QTest::newRow("two thirds of a hundred") << 200.0 / 3 << "66,6666666666667";
    QTest::newRow("one third of a hundred") << 100.0 / 3 << "33,3333333333333";
    QTest::newRow("one seventh") << 100.0 / 7 << "14,2857142857143";
    QTest::newRow("half") << 12.5 << "12,5";
    QTest::newRow("zero") << 0.0 << "0";
}

void tst_Csv::realText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    // The comma is passed in as the decimal sign, so the expected texts depend on no locale.
    QCOMPARE(TStatisticsCsv::RealText(value, QLatin1Char(',')), text);
}

void tst_Csv::extension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("result");
    // Only the last suffix counts. ExactCsv accepts just a lower-case ".csv" and AnyCaseCsv any
    // case. Otherwise ".csv" is appended, even after ".csv.bak", and a dot in a folder name is
    // ignored.
    QTest::newRow("exact csv") << "a/x.csv" << true << "a/x.csv";
    QTest::newRow("exact: upper case gets .csv") << "x.CSV" << true << "x.CSV.csv";
    QTest::newRow("any case: upper case kept") << "x.CSV" << false << "x.CSV";
    QTest::newRow("any case: mixed case kept") << "x.Csv" << false << "x.Csv";
    QTest::newRow("txt") << "x.txt" << false << "x.txt.csv";
    QTest::newRow("no extension") << "x" << true << "x.csv";
    QTest::newRow("dot in the folder only") << "a.csv/x" << true << "a.csv/x.csv";
    QTest::newRow("csv inside the name") << "x.csv.bak" << false << "x.csv.bak.csv";
}

void tst_Csv::extension()
{
    QFETCH(QString, path);
    QFETCH(bool, exact);
    QFETCH(QString, result);
    using TCsvDestination::Extension;
    QCOMPARE(TCsvDestination::WithCsvExtension(path, exact ? Extension::ExactCsv : Extension::AnyCaseCsv),
             result);
}

void tst_Csv::folderOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    // A bare name has an empty folder, while a file at the root keeps "/" instead of an empty
    // folder.
    QTest::newRow("bare name") << "x.csv"
                               << "";
    QTest::newRow("relative") << "a/b/x.csv"
                              << "a/b";
    QTest::newRow("absolute") << "/tmp/x.csv"
                              << "/tmp";
    QTest::newRow("root") << "/x.csv"
                          << "/";
}

void tst_Csv::folderOf()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QCOMPARE(TCsvDestination::FolderOf(path), folder);
}

// QTEST_APPLESS_MAIN creates no QApplication; every slot here only calls value functions.
QTEST_APPLESS_MAIN(tst_Csv)
#include "tst_csv.moc"
