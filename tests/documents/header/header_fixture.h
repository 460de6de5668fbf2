#pragma once

// The document editor's data folder (editing_fixture.h) with the windows of the header area
// real: the number chooser, the party binding and the header editor are the program's own,
// driven through the scripted port by object name. Customers and articles with the fields a
// test needs are added to the registries.

#include "documents/lines/editing_fixture.h"
#include "documents/store/document_lists.h"
#include "document_header/header_editor_window.h"
#include "registry/archive/archive_load.h"
#include "support/ui_helpers.h"

#include <QDateEdit>

#include <utility>
#include <vector>

namespace qo::test {

class TestataTest : public EditorDocumentiTest {
 protected:
  void SetUp() override {
    EditorDocumentiTest::SetUp();
    AzzeraFinestreDocumento();
    // The document editor's state that the header shares.
    DettaglioModificato = false;
    OraUltimaModifica = 0.0;
    NuovoDocumento = false;
    ForzaDateOk = false;
    ApriAnagraficheAmmesso = true;
  }

  // A new element of a registry with fields by their standard numbers; the registry is
  // reloaded so that the element is in its list. Returns its internal code.
  static int AggiungiElemento(RecArchivio* a, const std::vector<std::pair<int, QString>>& campi) {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    for (const auto& [numero, valore] : campi) ScriviCampoNum(testo, valore, a, numero);
    std::int32_t codice = NuovoCodiceInterno(a);
    EXPECT_GE(SalvaNuovaAnagrafica(a, testo.s, codice), 0);
    Ricarica();
    return codice;
  }
  static void Ricarica() {
    RicaricaArchiviVariati(4, true, true);
    ArchivioClienti->DAT.ControllarePivaOk = false;
    ArchivioClienti->DAT.ControllareCFisOk = false;
  }
  static ELEM* ElementoCodice(RecArchivio* a, int codice) {
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      if (e->CodiceInt == codice) return e;
    return nullptr;
  }

  // The current type's parameters changed and saved (and loaded by every later load).
  template <typename F>
  static void ParametriTipo(int tipo, F&& cambia) {
    TipoDocAttivo = tipo;
    CaricaParamDocCorrente();
    cambia();
    ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(tipo)));
  }
};

}  // namespace qo::test
