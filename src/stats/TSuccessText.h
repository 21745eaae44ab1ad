#pragma once

#include <QChar>
#include <QString>

// lUspesnost of the statistics window: correct × 100 ÷ total rounded to two decimals, halves to
// the even neighbour, in the shortest form with the regional decimal separator, then " %": "66,67 %",
// "100 %", "12,5 %". "0 %" when nothing is correct or nothing was answered.
QString SuccessText(qint64 correct, qint64 total, QChar decimalSeparator);
