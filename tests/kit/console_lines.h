// The lines a console shows, as text: for the console text core and the
// console widget alike (both have lineCount() and lineText()).
#pragma once

#include <QStringList>

template <class Console>
QStringList lines(const Console &console)
{
    QStringList out;
    for (qsizetype i = 0; i < console.lineCount(); ++i)
        out << console.lineText(i);
    return out;
}
