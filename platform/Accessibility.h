#pragma once

class QWidget;

// What assistive tools (screen readers, through AT-SPI on Linux) are told
// about the platform's own controls, beyond what Qt tells them of a widget:
//
// - A ScrollBar reports the value it sets, not its position: position x
//   stands for x times its "shownValueFactor" divided by its
//   "shownValueDivisor" (each 1 when not set), written with
//   "shownValueDecimals" decimals (0) and the user's decimal separator,
//   followed by "shownValueSuffix" (nothing). Value, range and step are the
//   shown value's; the text with its unit is the description ("1500 kg").
// - An UpDown is a spin box whose value is its position; its two arrows are
//   its children.
// - A QLabel that has an accessible name of its own keeps its text readable:
//   as its text and as its description.
// - A PaintBox and a named ImageHolder are pictures; a paint box's description is
//   what its describer says (PaintBox::SetDescriber), read when a tool asks.
// - A plain top-level widget is a window.
//
// Call once, after the application object exists, with the decimal separator
// the window writes its numbers with.
void InstallAccessibleInterfaces(char decimalSeparator);

// Tells the tools listening that the description of `widget` has changed.
// Costs nothing while no tool listens.
void NotifyDescriptionChanged(QWidget* widget);
