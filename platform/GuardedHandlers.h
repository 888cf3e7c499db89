#pragma once

class QObject;

// Routes the bindings of a form's control events to the form's handlers
// (the connections setupUi() made from the form description) through a guard
// that calls the handler inside try/catch. An exception a handler throws is
// then caught before it leaves the handler, reported as Application reports
// it, and ends only that handler: it never unwinds through the toolkit's event
// delivery, whose frames would skip their clean-up (a leaked mouse event, a
// button left pressed).
//
// Every direct connection from the form or one of its descendants to a slot
// the form's own class declares is replaced by one to a guard; arguments reach
// the handler as before. Each guard is a child of the control whose event it
// passes on, named after its handler's signature ("Button1Click()"). Call it once, right after
// setupUi().
void GuardFormHandlers(QObject& form);
