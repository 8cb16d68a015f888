#pragma once
// The order in which the entries of a multiple-selection list were selected, kept
// beside the list (a child object of it) from the moment it is attached.
#include <vector>

class QListWidget;

void AfxTrackPickOrder(QListWidget* list);
// The selected rows, first picked first; rows selected while nothing tracked them
// follow in list order.
std::vector<int> AfxPickOrder(const QListWidget* list);
