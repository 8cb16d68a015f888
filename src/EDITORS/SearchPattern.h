#pragma once
// The find patterns of the edit window and the summary tree: the classic syntax
// (^ $ . [ ] * + ? | ( ), "\" quotes the next character, at most nine groups).
#include <QRegularExpression>
#include <QString>

// Translates a pattern into QRegularExpression's syntax; false with the classic
// message ("unmatched ()", "nested *?+", "trailing \\", "too many ()" ...) when it is
// not a valid pattern.
bool TranslateSearchPattern(const QString& pattern, QString* out, QString* error);
// The pattern, after any number of leading "\(" pairs, begins with "^".
bool IsAnchoredText(const QString& text);
