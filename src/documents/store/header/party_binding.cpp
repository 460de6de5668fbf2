/*
 * Ties the active document to a party and gives a new header its starting values. Both routines
 * work on the shared active key and header, where the party's code must be the same in the two.
 * The party comes from the key or, in a succession, from the element kept in
 * ElementoStessoCliente.
 */
#include "documents/store/header/party_binding.h"

#include "documents/store/document_articles.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/header/number_chooser.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"

namespace qo {

ELEM* ElementoStessoCliente = nullptr;
bool RipetiDocPrecedenteOk = false;

void AzzeraStatoIntestatarioDoc() {
  ElementoStessoCliente = nullptr;
  RipetiDocPrecedenteOk = false;
}

// Without the search window only a party already known binds: the document's own, or the
// party of a succession.
bool CaricaDatiIntestatario(RecArchivio* archivio, bool& nuovo, bool esistente, bool nuovaTestata) {
  QO_NON_ANCORA_COSTRUITO("CaricaDatiIntestatario");
  nuovo = false;
  RipetiDocPrecedenteOk = false;
  CaricaParamDocCorrente();
  if (archivio == nullptr) return false;
  // A party in the key wins over the header's and over a kept one. It counts as already bound, so
  // nuovo stays false and the header is not initialised.
  if (ChiaveDocAttiva.REC.NOMECLIFATT > 0) {
    TestataDocAttiva.REC.NOMECLIFATT = ChiaveDocAttiva.REC.NOMECLIFATT;
    if (archivio->PE != nullptr)
      CercaAnagraficaDoc(archivio, ChiaveDocAttiva.REC.NOMECLIFATT, false);
    return true;
  }
  if (esistente) return false;
  // The two succession flags and a new header are all needed; a change of party never takes the
  // kept element.
  ELEM* elemento = InserimentoInSuccessioneOk && StessoClienteOk && nuovaTestata
                       ? ElementoStessoCliente
                       : nullptr;
  if (elemento == nullptr) return false;
  archivio->PElemtr = elemento;
  nuovo = true;
  ChiaveDocAttiva.REC.NOMECLIFATT = elemento->CodiceInt;
  TestataDocAttiva.REC.NOMECLIFATT = elemento->CodiceInt;
  if (nuovaTestata) InizializzaTestataNuova(true);
  return true;
}

void InizializzaTestataNuova(bool date) {
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  t.NumDoc = NumDocAttivo;
  if (date) {
    // The working date is set before its three parts are read. With date false the header's dates
    // stay untouched.
    ImpostaDataLavoro();
    const auto g = static_cast<std::uint16_t>(GiornoLavoro);
    const auto m = static_cast<std::uint16_t>(MeseLavoro);
    const auto a = static_cast<std::uint16_t>(AnnoLavoro);
    t.DGG = g;
    t.DMM = m;
    t.DAA = a;
    t.IncG = g;
    t.IncM = m;
    t.IncA = a;
    t.RgG = static_cast<std::uint8_t>(g);
    t.RgM = static_cast<std::uint8_t>(m);
    t.RgA = a;
    t.CpG = static_cast<std::uint8_t>(g);
    t.CpM = static_cast<std::uint8_t>(m);
    t.CpA = a;
  }
  // Called once the number and any new dates are in the header.
  AggiornaNumeroFiscale();
  // The active header is shared, so output, posting and collection values of a previous document
  // would otherwise carry over.
  t.StampatoDoc3 = 0;
  t.TrasfIncass = false;
  t.ScaricatoMag = 0;
  t.TipoIncasso.clear();
  t.ImpIncasso = 0.0;
}

}  // namespace qo
