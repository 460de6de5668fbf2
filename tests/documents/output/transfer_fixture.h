/*
 * Builds the documents the transfer and delivery tests start from and reads back what a run left.
 * SetUp prepares the type parameters and the counterpart codes, so it must finish before a test
 * calls Salva with them. Salva writes a document of 2024 and moves the last number on; Leggi,
 * Esiste and UltimoNumero then look at the store for that same year, while Opzioni supplies the
 * options for the run in between.
 */
#pragma once

// Stores of every type in a temporary data folder with two customers, one supplier and the
// types' transfer parameters as an office sets them; documents saved and read back through the
// store.

#include "documents/lines/editing_fixture.h"
#include "document_output/transfer/document_transfer.h"
#include "document_output/transfer/order_delivery.h"

#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_totals.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_load.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace qo::test {

struct RigaProva {
  QString codice;
  QString descrizione;
  double qta = 0;
  double prezzo = 0;
  // Empty unless a test gives it; "--" here marks a row that the transfer must leave out.
  QString um{};
};

// Expected totals rest on these figures: 3 × 10 + 2 × 5 = 40 taxable, so a change here breaks
// them.
const std::vector<RigaProva> DueRighe = {{"V1", "Vite", 3, 10.0}, {"D1", "Dado", 2, 5.0}};

class TrasferimentoTest : public EditorDocumentiTest {
 protected:
  void SetUp() override {
    EditorDocumentiTest::SetUp();
    // The types' transfer parameters as an office sets them: references at the end of the rows,
    // the source's additional data, no grouping of articles; the document names.
    const char* nomi[] = {"",           "Fattura",   "DdT",      "Ordine",
                          "Preventivo", "Fatt.Acq.", "DdT Acq.", "Ordine Forn."};
    // Starts at 1 because entry 0 of the names is only a filler. Each pass loads a type's
    // parameters into the globals, overrides some and saves them, so the rest keep their loaded
    // values.
    for (int tipo = 1; tipo <= 7; ++tipo) {
      CaricaParamDoc(tipo, 0, NomeFileSysDoc(tipo, 0));
      NomeDocumento = QString::fromUtf8(nomi[tipo]);
      NumeroAlfanumerico = false;
      RiferimentiTrasf = 0;
      DatiAggiuntiviTrasf = 1;
      RaggruppaArticoliTrasf = false;
      RaggruppaDestinatari = false;
      SoloNumeroTrasf = false;
      ImmediatoDifferito = 0;
      NotaCreditoIniz = false;
      DocumentoElettronicoIniz = 2;
      ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(tipo, 0)));
    }
    // The added customer has to be in the list before its code is looked up by name below.
    Aggiungi(ArchivioClienti, QStringLiteral("Bianchi Spa"));
    ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
    rossi = CodiceDi(ArchivioClienti, QStringLiteral("Rossi Srl"));
    bianchi = CodiceDi(ArchivioClienti, QStringLiteral("Bianchi Spa"));
    fornitore = ArchivioFornitori->PE->CodiceInt;
    UnisciDocOrdine = 0;
  }

  static std::int32_t CodiceDi(RecArchivio* a, const QString& nome) {
    // Walks the linked list to the first match. A missing name records a failure and gives -1,
    // since ASSERT cannot be used in a function that returns a value.
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      if (TestoCampoElementoNum(a, e, 1).trimmed() == nome) return e->CodiceInt;
    ADD_FAILURE() << nome.toStdString();
    return -1;
  }

  // Document n of a type, dated giorno/03/2024, to a counterpart, saved through the store.
  static Documento Salva(int tipo, int n, int giorno, std::int32_t controparte,
                         const std::vector<RigaProva>& righe,
                         const std::function<void(Documento&)>& cambia = {}) {
    Documento d;
    d.Tipo = tipo;
    d.Anno = 2024;
    d.Numero = n;
    d.Chiave = ChiaveDocAzzerata();
    d.Testata = TestataDocNuova();
    Rec_TestFatt2v& t = d.Testata.REC;
    t.DGG = static_cast<std::uint16_t>(giorno);
    t.DMM = 3;
    t.DAA = 2024;
    t.NUM_FATT = n;
    t.TipoDocForn2 = 0;
    t.NOMECLIFATT = controparte;
    t.DestFattNom1 = QStringLiteral("Parte %1").arg(controparte);
    // Counterpart and date are held in the key as well as in the header; Esiste checks the key's
    // counterpart, so keep both in step.
    d.Chiave.REC.NOMECLIFATT = controparte;
    d.Chiave.DataDoc = CodificaData(giorno, 3, 2024);
    for (const RigaProva& r : righe) {
      Rec_DettFatt2v rec;
      rec.CodArt = r.codice;
      rec.DSCR = r.descrizione;
      rec.QTA1 = r.qta;
      rec.PRZ = r.prezzo;
      rec.IVA3 = 22;
      rec.UM3 = r.um;
      d.Righe.Accoda(rec);
    }
    // Runs before the totals are worked out, so changed rows count in them. A mark held in both
    // header and key must be set in both by the callback.
    if (cambia) cambia(d);
    CalcolaTotaliDocumento(d);
    EXPECT_TRUE(ScriviDocumento(d, false, true));
    // The book's last number follows, as the editor's save leaves it.
    EXPECT_TRUE(AggiornaUltimoNumero(d));
    return d;
  }

  static Documento Leggi(int tipo, int n) {
    std::optional<Documento> d = LeggiDocumento(tipo, 2024, 0, n);
    EXPECT_TRUE(d.has_value()) << tipo << "/" << n;
    // A missing document fails the test but still yields an empty one, so the checks that follow
    // can run.
    return d ? std::move(*d) : Documento{};
  }

  static bool Esiste(int tipo, int n) {
    std::optional<Documento> d = LeggiDocumento(tipo, 2024, 0, n);
    // Being readable is not enough: the key must also be in use, with a non-negative counterpart
    // and state 'N'. No failure is recorded, so tests can also assert absence.
    return d && !ChiaveLibera(d->Chiave) && d->Chiave.REC.NOMECLIFATT >= 0 &&
           d->Chiave.STATO1 == 'N';
  }

  static OpzioniTrasferimento Opzioni(int tipoTrasf, int primo = 1) {
    OpzioniTrasferimento o;
    o.TipoTrasf = tipoTrasf;
    o.SpinEdit4_Anno = 2024;
    o.SpinEdit3 = primo;
    // Destinations made with these options are dated 3 May 2024, later than the March sources,
    // which lets tests tell the two dates apart.
    o.DateTimePicker3 = QDate(2024, 5, 3);
    o.RadioGroup1 = 2;
    o.Label5 = QStringLiteral("Trasferisci");
    return o;
  }

  static QStringList Descrizioni(const Documento& d) {
    QStringList l;
    for (const ARTC& r : d.Righe) l << r.REC.DSCR;
    return l;
  }

  // One less than the next number: next 2 gives 1. If no next number can be had, the result is -1.
  static int UltimoNumero(int tipo) { return ProssimoNumeroDoc(tipo, 2024, 0).value_or(0) - 1; }

  std::int32_t rossi = 0;
  std::int32_t bianchi = 0;
  std::int32_t fornitore = 0;
};

}  // namespace qo::test
