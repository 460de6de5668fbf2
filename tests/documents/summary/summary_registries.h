#pragma once

// The customers', suppliers' and articles' registries the summaries read: created with their
// default catalogues in the test's data folder and loaded, then freed at the end of the test.

#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/default_archives.h"

#include <gtest/gtest.h>

namespace qo::test {

inline constexpr Tarchivio RegistriRiepilogo[] = {AClienti7, AFornitori7, AArticoli78};

inline void CreaRegistriRiepilogo() {
  for (Tarchivio tipo : RegistriRiepilogo) {
    RecArchivio*& globale = ArchivioStandard(tipo);
    CreaContestoArchivio(globale);
    globale->TipoArc7 = tipo;
    globale->NOME_ARCH7 = NomeArchivioStandard(tipo);
  }
  ASSERT_TRUE(CreaArchiviPredefiniti());
  ASSERT_FALSE(RicaricaArchiviVariati(AArtCliFor7, true, true));
}

inline void LiberaRegistriRiepilogo() {
  for (Tarchivio tipo : RegistriRiepilogo) {
    RecArchivio*& globale = ArchivioStandard(tipo);
    LiberaElementi(globale);
    delete globale;
    globale = nullptr;
  }
}

}  // namespace qo::test
