#pragma once

#include <QStringList>

// The quick-input bar's lists.
class QuickInputBarUtils
{
public:
    QuickInputBarUtils() = delete;

    // The one definition of the paired marks: an opening and a closing character each, in the
    // order the pair rule tries them.
    static const QStringList &twinSymbols();

    // The bar's symbol row: 33 one- or two-character marks, in the bar's order
    // (quick_input_bar_symbols.cpp).
    static const QStringList &symbols();
};
