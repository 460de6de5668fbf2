// The personalised price lists rebuilt from the stored sales documents: a small store of
// invoices over two years (a gap in the numbering, a credit note, a document never printed)
// applied with the type's parameter at 1 and 2, with and without deleting the lists first; the
// lists expected are worked out by hand from the documents below.

#include "warehouse/pricelists/rebuild_personal_lists.h"
#include "warehouse/pricelists/personal_price_lists.h"
#include "warehouse/pricelists/rebuild_personal_lists_window.h"

#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "platform/radio_group.h"
#include "registry/standard_registries_fixture.h"
#include "support/full_disk.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/warehouse_windows.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Rebuilds the customers' price lists from four stored invoices and compares each list, turned
// into one line of text, with a result worked out by hand. SetUp creates the customers, collects
// their internal codes in clienti_ and passes each row of the table to Scrivi, which stores it as
// a document. A test then sets the update rule with Parametri, may give a customer an older list
// with ListinoIniziale, runs AggiornaListiniDaDocumenti and reads the outcome through Listino. The
// parameters and the list in memory are globals, so Parametri comes before each rebuild and the
// list helpers leave ListinoPersonale empty.
struct RigaRsProva {
  const char* codice;
  double prezzo;
};

// The year serves twice, for the store the document goes into and for the date in its header. The
// customer index is used on clienti_ without a check, so it has to stay within the customers
// created by SetUp.
struct DocRsProva {
  int anno, numero;
  int cliente;  // index of the customer (0, 1, 2)
  int giorno, mese;
  bool notaCredito;
  bool stampato;
  std::vector<RigaRsProva> righe;
};

// Customers 0 (Rossi), 1 (Bianchi), 2 (Verdi). 2024 number 2 is never stored.
const std::vector<DocRsProva>& DocumentiRs() {
  // Rossi's rows are built to tell the rules apart: the credit note is dated a day after the
  // invoice at 11, so its 99 would win if credit notes counted, and that invoice is the unprinted
  // one, so leaving it out brings back the 10 of 2023. Verdi has no document at all.
  static const std::vector<DocRsProva> d = {
      {2023, 1, 0, 10, 3, false, true, {{"VITE", 10.0}}},
      {2024, 1, 1, 1, 2, false, true, {{"VITE", 12.0}, {"DADO", 3.0}}},
      {2024, 3, 0, 5, 1, false, false, {{"VITE", 11.0}}},
      {2024, 4, 0, 6, 1, true, true, {{"VITE", 99.0}}},
  };
  return d;
}

class RicostruzioneListini : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    GiornoLavoro = 15;
    MeseLavoro = 6;
    AnnoLavoro = 2024;
    AnnoAttivo = 2024;
    for (const char* nome : {"Rossi", "Bianchi", "Verdi"}) Aggiungi(ArchivioClienti, {{1, nome}});
    Ricarica(ArchivioClienti);
    // The codes are collected in chain order, and this is what ties index 0, 1 and 2 to Rossi,
    // Bianchi and Verdi. They must be known before the documents are written, because each
    // document carries its customer's code.
    for (ELEM* e = ArchivioClienti->PE; e != nullptr; e = e->Psucc)
      clienti_.push_back(e->CodiceInt);
    ASSERT_EQ(clienti_.size(), 3u);
    for (const DocRsProva& d : DocumentiRs()) Scrivi(d);
  }
  void Scrivi(const DocRsProva& d) {
    // Each year's store needs its three files before a document can be added. Opening with
    // WriteOnly truncates, so the exists() test keeps 2024 number 1 in place when numbers 3 and 4
    // are written to the same files.
    for (const char* est : {"KEY", "TST", "DTT"}) {
      QFile f(NomeFileDoc(TipoDocFattura, d.anno, 0, QString::fromLatin1(est), false));
      if (!f.exists()) ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Documento doc;
    doc.Tipo = TipoDocFattura;
    doc.Anno = d.anno;
    doc.Numero = d.numero;
    doc.Chiave = ChiaveDocAzzerata();
    doc.Chiave.REC.NOMECLIFATT = clienti_[static_cast<std::size_t>(d.cliente)];
    doc.Testata = TestataDocNuova();
    Rec_TestFatt2v& t = doc.Testata.REC;
    t.NOMECLIFATT = clienti_[static_cast<std::size_t>(d.cliente)];
    t.NUM_FATT = d.numero;
    t.DGG = static_cast<std::uint16_t>(d.giorno);
    t.DMM = static_cast<std::uint16_t>(d.mese);
    t.DAA = static_cast<std::uint16_t>(d.anno);
    t.NotaCreditoOk = d.notaCredito;
    for (const RigaRsProva& r : d.righe) {
      Rec_DettFatt2v riga;
      riga.CodArt = QString::fromLatin1(r.codice);
      riga.QTA1 = 1;
      riga.PRZ = r.prezzo;
      doc.Righe.Accoda(riga);
    }
    t.StampatoDoc3 = d.stampato ? 1 : 0;
    ASSERT_TRUE(ScriviDocumento(doc, false, true));
    ASSERT_TRUE(AggiornaUltimoNumero(doc));
  }
  // The parameters of the invoices' first series.
  static void Parametri(int aggiorna, bool soloStampa) {
    const QString file = NomeFileSysDoc(TipoDocFattura, 0);
    // The stored parameters are loaded first so that saving changes just the two fields set here.
    // For the first one, 0 updates nobody, 1 the customers that already have a list, and 2
    // whichever customer the documents name.
    CaricaParamDoc(TipoDocFattura, 0, file);
    AggiornaListiniPers = aggiorna;
    ListiniSoloInStampa = soloStampa;
    ASSERT_TRUE(SalvaParamDoc(file));
  }
  // The customer's list as "CODE price dd/mm/yyyy", in chain order; "-" without a list.
  QString Listino(int cliente) {
    const std::int32_t codice = clienti_[static_cast<std::size_t>(cliente)];
    if (!EsisteListinoPersonale(codice)) return QStringLiteral("-");
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a QString.
    EXPECT_TRUE(CaricaListinoPersonale(codice, false));
    QStringList voci;
    for (const VoceListinoPersonale& v : ListinoPersonale)
      voci << QStringLiteral("%1 %2 %3")
                  .arg(v.CodArt)
                  .arg(v.Prezzo)
                  .arg(FormattaData(v.Giorno, v.Mese, v.Anno));
    SvuotaListinoPersonale();
    return voci.join(QStringLiteral(", "));
  }
  // Stores a list with a single article that no document contains. If OLD is still there after a
  // rebuild the list was extended; if it is gone the list was deleted first.
  void ListinoIniziale(int cliente) {
    SvuotaListinoPersonale();
    VoceListinoPersonale v;
    v.CodArt = QStringLiteral("OLD");
    v.Prezzo = 1;
    v.Giorno = 1;
    v.Mese = 1;
    v.Anno = 2020;
    ListinoPersonale.push_back(v);
    ASSERT_TRUE(SalvaListinoPersonale(clienti_[static_cast<std::size_t>(cliente)]));
    SvuotaListinoPersonale();
  }
  static OpzioniRicostruzioneListini Opzioni(bool azzera) {
    OpzioniRicostruzioneListini o;
    o.Tipo = TipoDocFattura;
    o.DaAnno = 2023;
    o.AAnno = 2024;
    o.Azzera = azzera;
    o.NomeTipo = QStringLiteral("Fatture");
    return o;
  }
  std::vector<std::int32_t> clienti_;
};

TEST_F(RicostruzioneListini, EveryCustomerFoundGetsTheLatestDatedPricesAndCreditNotesCountNot) {
  // No customer has a list at this point, so with parameter 2 the lists of Rossi and Bianchi are
  // created by the rebuild itself.
  Parametri(2, false);
  EXPECT_EQ(AggiornaListiniDaDocumenti(Opzioni(false)), EsitoRicostruzioneListini::Completata);
  // Rossi: 10 on 10/03/2023, then 11 on 05/01/2024 (the credit note's 99 is not taken).
  EXPECT_EQ(Listino(0), QStringLiteral("VITE 11 05/01/2024"));
  EXPECT_EQ(Listino(1), QStringLiteral("VITE 12 01/02/2024, DADO 3 01/02/2024"));
  EXPECT_EQ(Listino(2), QStringLiteral("-"));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Fine aggiornamento Listini Personalizzati"));
}

TEST_F(RicostruzioneListini, OnlyPrintedDocumentsWhenTheTypeUpdatesAtPrinting) {
  Parametri(2, true);
  EXPECT_EQ(AggiornaListiniDaDocumenti(Opzioni(false)), EsitoRicostruzioneListini::Completata);
  // Rossi's 2024 invoice was never printed: the 2023 price stays.
  EXPECT_EQ(Listino(0), QStringLiteral("VITE 10 10/03/2023"));
}

TEST_F(RicostruzioneListini, ParameterOneUpdatesOnlyTheCustomersThatHaveAList) {
  Parametri(1, false);
  ListinoIniziale(0);
  EXPECT_EQ(AggiornaListiniDaDocumenti(Opzioni(false)), EsitoRicostruzioneListini::Completata);
  // Without deletion the old entry keeps its place and date, and the article taken from the
  // documents follows it.
  EXPECT_EQ(Listino(0), QStringLiteral("OLD 1 01/01/2020, VITE 11 05/01/2024"));
  EXPECT_EQ(Listino(1), QStringLiteral("-"));
}

TEST_F(RicostruzioneListini, ParameterOneWithDeletingRebuildsOnlyThoseLists) {
  Parametri(1, false);
  ListinoIniziale(0);
  // Rossi's list is deleted and still rebuilt, so the customers entitled to one have to be picked
  // before the deletion; picked afterwards, parameter 1 would find nobody.
  EXPECT_EQ(AggiornaListiniDaDocumenti(Opzioni(true)), EsitoRicostruzioneListini::Completata);
  EXPECT_EQ(Listino(0), QStringLiteral("VITE 11 05/01/2024"));
  EXPECT_EQ(Listino(1), QStringLiteral("-"));
  EXPECT_EQ(Listino(2), QStringLiteral("-"));
}

TEST_F(RicostruzioneListini, AYearWithoutAStoreAppliesNothingWithoutAComplaint) {
  Parametri(2, false);
  OpzioniRicostruzioneListini o = Opzioni(false);
  // Scrivi creates files for 2023 and 2024 only, so 2020 has no store. The run still counts as
  // completed and shows its usual closing message.
  o.DaAnno = 2020;
  o.AAnno = 2020;
  EXPECT_EQ(AggiornaListiniDaDocumenti(o), EsitoRicostruzioneListini::Completata);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Fine aggiornamento Listini Personalizzati"));
  for (int c = 0; c < 3; ++c) EXPECT_EQ(Listino(c), QStringLiteral("-"));
}

TEST_F(RicostruzioneListini, ListsThatCannotBeWrittenAreReportedNotCountedAsDone) {
  Parametri(2, false);
  EsitoRicostruzioneListini esito;
  {
    // The full disk lasts as long as this block. The result is declared outside so that the
    // checks, and whatever they read, run with the disk working again.
    test::DiscoPieno pieno(0);
    esito = AggiornaListiniDaDocumenti(Opzioni(false));
  }
  EXPECT_EQ(esito, EsitoRicostruzioneListini::Incompleta);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.contains(
      QStringLiteral("Aggiornamento Listini Personalizzati non completato")));
  // The failure must not be accompanied by the normal closing message, so the whole sequence of
  // messages is searched and not just the last.
  for (const test::MessaggioMostrato& m : porta().messaggi)
    EXPECT_FALSE(m.testo.contains(QStringLiteral("Fine aggiornamento")));
}

TEST_F(RicostruzioneListini, NothingToDoAndNoCustomerWithAList) {
  Parametri(0, false);
  // Parameter 0 and a range of years that runs backwards both end as Nulla, and neither shows a
  // message.
  EXPECT_EQ(AggiornaListiniDaDocumenti(Opzioni(false)), EsitoRicostruzioneListini::Nulla);
  Parametri(2, false);
  OpzioniRicostruzioneListini rovesciati = Opzioni(false);
  rovesciati.DaAnno = 2024;
  rovesciati.AAnno = 2023;
  EXPECT_EQ(AggiornaListiniDaDocumenti(rovesciati), EsitoRicostruzioneListini::Nulla);
  EXPECT_TRUE(porta().messaggi.empty());
  Parametri(1, false);
  // Asking for deletion makes no difference when nobody has a list: parameter 1 finds no customer,
  // says so once and creates nothing.
  EXPECT_EQ(AggiornaListiniDaDocumenti(Opzioni(true)), EsitoRicostruzioneListini::NessunCliente);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Non vi sono ")));
  EXPECT_TRUE(
      porta().messaggi[0].testo.endsWith(QStringLiteral(" che hanno Listini Personalizzati")));
  for (int c = 0; c < 3; ++c) EXPECT_EQ(Listino(c), QStringLiteral("-"));
}

TEST_F(RicostruzioneListini, AFreeNumberAppliesNothing) {
  // The gap at 2024 number 2 is read as a free key and passed over.
  const std::optional<Documento> libero = LeggiDocumento(TipoDocFattura, 2024, 0, 2);
  // A free number still yields a document, so has_value() does not tell a gap from an invoice;
  // DocumentoPerListini makes that distinction.
  ASSERT_TRUE(libero.has_value());
  EXPECT_FALSE(DocumentoPerListini(*libero, true, {}, false));
  const std::optional<Documento> vero = LeggiDocumento(TipoDocFattura, 2024, 0, 1);
  ASSERT_TRUE(vero.has_value());
  EXPECT_TRUE(DocumentoPerListini(*vero, true, {}, false));
  // With the second argument false the customer codes passed in decide. Number 1 of 2024 belongs
  // to Bianchi, so Rossi's code refuses it and Bianchi's accepts it, while the call above with
  // true takes it even with no codes.
  EXPECT_FALSE(DocumentoPerListini(*vero, false, {clienti_[0]}, false));
  EXPECT_TRUE(DocumentoPerListini(*vero, false, {clienti_[1]}, false));
}

TEST_F(RicostruzioneListini, TheWindowRunsTheChosenTypeAndPutsTheParametersBack) {
  Parametri(2, false);
  // The parameters loaded before the window are those of the quotes.
  CaricaParamDoc(TipoDocPreventivo, 0, NomeFileSysDoc(TipoDocPreventivo, 0));
  // The handler is registered under the window's class name before the window opens, and the cast
  // to TFormRsLiPe relies on that name.
  test::Porta().gestori[QStringLiteral("TFormRsLiPe")] = [](QDialog& d) {
    auto& f = static_cast<TFormRsLiPe&>(d);
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join(u'\n').toStdString();
    EXPECT_EQ(f.RadioGroup_Tp12345->ItemIndex(), 0);
    EXPECT_EQ(f.SpinEdit1->value(), 2024);
    EXPECT_TRUE(f.BitBtn3->isVisibleTo(&f));
    f.SpinEdit1->setValue(2023);
    f.CheckBox_Azzera->setChecked(true);
    test::Clicca(f, QStringLiteral("BitBtn3"));
    // The run clears the box, so a second run in the same window does not delete the lists unless
    // it is ticked again.
    EXPECT_FALSE(f.CheckBox_Azzera->isChecked());
    // The quotes keep no lists by default: the notice replaces the button.
    f.RadioGroup_Tp12345->ImpostaItemIndex(3);
    f.ImpostaTipoRsLiPe();
    EXPECT_FALSE(f.BitBtn3->isVisibleTo(&f));
    EXPECT_TRUE(f.Label_Avviso->text().contains(
        QStringLiteral("non vengono gestiti i Listini Personalizzati")));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriAggiornaListiniPers();
  // The expectations inside the handler count only if it ran, which this line proves.
  EXPECT_EQ(test::Porta().gestoriChiamati.count(QStringLiteral("TFormRsLiPe")), 1u);
  EXPECT_EQ(Listino(1), QStringLiteral("VITE 12 01/02/2024, DADO 3 01/02/2024"));
  // The run had to load the invoices' parameters; the quotes' must be the loaded ones again once
  // the window is closed.
  EXPECT_EQ(TipoParamDocCaricati, TipoDocPreventivo);
}

}  // namespace
}  // namespace qo
