// Accelerator letters given to a menu's captions: one per item, unique in the menu, the
// captions' own letters kept while free.

#include "platform/menu_accelerators.h"

#include <gtest/gtest.h>

namespace qo::platform {
namespace {

// Checks the functions that work on caption text alone, with no menu or widget. Lists of captions
// go through CaptionConAcceleratori and the whole result is compared, because the letter one
// caption gets depends on what the others took; TestoSenzaAcceleratore then takes the marks out
// again.
TEST(AcceleratoriMenu, EachCaptionTakesAFreeLetterPreferringWordStarts) {
  struct Riga {
    const char* nome;
    QStringList captions;
    // Matched to the captions by position; an empty list marks none. With {true, false} the first
    // caption waits, so the second takes M and the first falls back to o.
    QList<bool> secondari;
    QStringList attese;
  };
  const Riga righe[] = {
      {"first letters", {"Fatture", "DdT", "Ordini"}, {}, {"&Fatture", "&DdT", "&Ordini"}},
      {"own letters kept, others fill in",
       {"Nuova", "A&cquisti", "Cancella"},
       {},
       {"&Nuova", "A&cquisti", "C&ancella"}},
      {"a later word start before an inner letter",
       {"Stampa", "Stampa Etichette"},
       {},
       {"&Stampa", "Stampa &Etichette"}},
      {"an own letter held earlier is given up",
       {"&Fatture", "Trasferisci nelle &Fatture"},
       {},
       {"&Fatture", "&Trasferisci nelle Fatture"}},
      {"separators stay empty, literal ampersands stay",
       {"", "Note && Allegati", ""},
       {},
       {"", "&Note && Allegati", ""}},
      {"hidden items choose after the shown ones",
       {"Modifica", "Modifica Rapida"},
       {true, false},
       {"M&odifica", "&Modifica Rapida"}},
      {"no free letter leaves the caption without one",
       {"Ab", "Ba", "ab"},
       {},
       {"&Ab", "&Ba", "ab"}},
      {"letters with accents are not taken", {"Àè", "Utilità"}, {}, {"Àè", "&Utilità"}},
  };
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.nome);
    EXPECT_EQ(CaptionConAcceleratori(r.captions, r.secondari), r.attese);
  }
}

// A single ampersand is a mark and disappears; a doubled one stands for a literal ampersand and
// becomes one.
TEST(AcceleratoriMenu, CaptionWithoutItsMark) {
  EXPECT_EQ(TestoSenzaAcceleratore(QStringLiteral("A&cquisti")), QStringLiteral("Acquisti"));
  EXPECT_EQ(TestoSenzaAcceleratore(QStringLiteral("&Note && Allegati")),
            QStringLiteral("Note & Allegati"));
}

}  // namespace
}  // namespace qo::platform
