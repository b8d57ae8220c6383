#pragma once

// Creates the six windows once, in their fixed order; the menu, created first,
// is the main window. DestroyForms() deletes them in reverse order.
void CreateForms();
void DestroyForms();

// Seeds the random source as the two game units do before any window exists.
void InitialiseUnits();
