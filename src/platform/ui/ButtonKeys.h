#pragma once

// Enter on a push button that has the focus presses it, in every window: Qt presses only a
// dialog's default buttons on Enter, so that a button outside a dialog (a child window of the main
// window) or one kept from being a default (Enter in the dialog's boxes must not press it) let the
// key pass to its window, where nothing took it. A button or window that takes Enter itself keeps
// it. Installed once, on the application.
void EnterPressesFocusedButtons();
