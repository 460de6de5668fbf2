#pragma once

// The line layout of the type parameter file (558 lines) and of its per-user companion (15
// lines): every line with its number, kind, the value of the set it holds and that value's
// default, so that loading, saving and the defaults walk one table. The defaults that depend
// on the document type, the series or the settings are taken when the tables are built, for
// the type and series they are built for. Only the loader and saver use it.

#include "foundation/settings/settings_table.h"

#include <QString>

#include <memory>

namespace qo::paramdoc {

constexpr int RigheFileTipo = 558;
constexpr int RigheFileUtente = 15;
// A type file of this many lines or fewer did not load whole.
constexpr int RigheMinimeFileTipo = 210;

// Lines whose stored form is not the value of the set itself: the loader turns what they
// read into values of the set, the saver fills them from the set before writing.
struct RigheSpeciali {
  QString nomeScritto;         // line 1: NomeDocumento, "-" when blank
  int alfanumerico = 1;        // line 106: 1 yes, 2 no
  QString evaso;               // line 504: TestoEvaso + "|" + TestoEvasi + "|"
  int campoRisposta[34] = {};  // the field-number line of each additional-data row
  int vuoto = 0;               // written in place of those field numbers
};

struct TracciatiParamDoc {
  TracciatiParamDoc();
  TracciatoParametri tipo;
  TracciatoParametri utente;
  RigheSpeciali speciali;
};

// Both tables with the defaults of a type and series; they point into the returned object.
std::unique_ptr<TracciatiParamDoc> CreaTracciatiParamDoc(int tipo, int serie);

}  // namespace qo::paramdoc
