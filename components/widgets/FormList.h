#pragma once
// The windows of this deliverable in the order they were created, as the application object
// listed the forms it owned. A form adds itself in its constructor; a destroyed form drops out
// of the list by itself. Every deliverable links its own copy, so the list holds only its own
// windows. Window thread only. The list does not own the windows.

#include <QWidget>
#include <vector>

// Appends `window` (a top-level widget) once; later calls for the same window change nothing.
void AddForm(QWidget* window);

// The living windows added so far, in the order they were added.
std::vector<QWidget*> Forms();
