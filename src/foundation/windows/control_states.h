#pragma once

// State tests of single controls that windows of every area share.

class QCheckBox;

namespace qo {

// A check box that is visible (not hidden itself) and ticked: a hidden box counts as not
// ticked, whatever its state.
bool SpuntaAttiva(const QCheckBox& casella);

}  // namespace qo
