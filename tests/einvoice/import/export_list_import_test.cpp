// A document list written by another installation (an off-line station with a registry of its
// own) imported into this one's store: the document stored once with its rows and the totals
// worked out by hand; a customer unknown here inserted from the exported record or, refused,
// left on the placeholder code; the file deleted or moved only after the save; duplicates
// left out or imported again by the option; damaged lists refused naming the file, nothing
// stored; the counterpart without code, found by VAT number here, and a document without
// rows; the off-line mode of the import window and the window walked as a person would.

#include "../../documents/test_registries.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_types.h"
#include "einvoice/einvoice_commands.h"
#include "einvoice/export_lists.h"
#include "einvoice/import/document_import.h"
#include "einvoice/import/document_import_window.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_context.h"
#include "registry/standard_registries_fixture.h"
#include "registry/values/field_queries.h"
#include "registry/values/preset_values.h"
#include "support/full_disk.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qo {
namespace {

constexpr int Placeholder = 9999993;

class ImportazioneListaTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    GiornoLavoro = 15;
    MeseLavoro = 3;
    AnnoLavoro = 2024;
    BollettariCorrenti.fill(0);
    CartellaOffLine = DirDati + QStringLiteral("/OffLine");
    ASSERT_TRUE(QDir().mkpath(CartellaOffLine));
    // The off-line station's own registry: its customer 4 is unknown to this installation.
    stazione_.Aggiungi({{1, "Altra Ditta"}});
    stazione_.Aggiungi({{1, "Altra Ditta 2"}});
    stazione_.Aggiungi({{1, "Altra Ditta 3"}});
    stazione_.Aggiungi({{1, "Verdi Forniture Srl"},
                        {3, "Via Roma 12"},
                        {4, "Asti"},
                        {5, "AT"},
                        {6, "14100"},
                        {9, "02345678901"},
                        {10, "02345678901"}});
    p_ = ParametriImportazionePredefiniti();
    p_.CheckBox7 = true;  // new customers inserted without the question
    p_.RadioGroup3 = 1;   // the file deleted after the import
    p_.RadioGroup5 = 2;   // nothing shown after it
  }

  // The off-line station's invoice 7 of 10/03/2024, series A: two rows for customer 4.
  Documento Fattura() const {
    Documento d;
    d.Tipo = TipoDocFattura;
    d.Anno = 2024;
    d.Numero = 7;
    d.Testata = TestataDocNuova();
    Rec_TestFatt2v& t = d.Testata.REC;
    t.DestFattNom1 = QStringLiteral("Verdi Forniture Srl");
    t.DestFattInd = QStringLiteral("Via Roma 12");
    t.DestFattCit = QStringLiteral("Asti");
    t.Prov = QStringLiteral("AT");
    t.Cap = QStringLiteral("14100");
    t.PartitaIva = QStringLiteral("02345678901");
    t.NOMECLIFATT = 4;
    t.NUM_FATT = 7;
    t.NumDoc = 7;
    t.DGG = 10;
    t.DMM = 3;
    t.DAA = 2024;
    // The station's own totals: this side computes them again from the rows.
    t.TOT_FATTURA = 1;
    Riga(d, "VITE6", "Vite M6", 2, 50);
    Riga(d, "DADO8", "Dado M8", 3, 10);
    return d;
  }
  static void Riga(Documento& d, const char* codice, const char* descrizione, double quantita,
                   double prezzo) {
    auto* a = new ARTC;
    AzzeraRiga(*a);
    a->REC.CodArt = QString::fromUtf8(codice);
    a->REC.DSCR = QString::fromUtf8(descrizione);
    a->REC.UM3 = QStringLiteral("PZ");
    a->REC.QTA1 = quantita;
    a->REC.PRZ = prezzo;
    a->REC.IVA3 = 22;
    AccodaRiga(d.Righe, a);
  }

  // The station writes the document into the off-line folder under its copy's name.
  QString Scrivi(const Documento& d) {
    const QString nome = NomeCopiaOffLine(d);
    EXPECT_TRUE(ScriviListaDoc(d, &stazione_.a, nome));
    return nome;
  }

  // The store of sales invoices of 2024 in a series, empty (a store never used asks the person
  // whether to create it).
  static void CreaArchivio(int serie) {
    for (const char* est : {"KEY", "TST", "DTT"}) {
      QFile f(NomeFileDoc(TipoDocFattura, 2024, serie, QString::fromLatin1(est), false));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.fileName().toStdString();
    }
  }

  static ContestoImportazioneDoc Contesto() {
    ContestoImportazioneDoc c;
    c.tipo = TipoDocFattura;
    c.anno = 2024;
    c.serie = 0;
    return c;
  }
  static int Salvati() { return ProssimoNumeroDoc(TipoDocFattura, 2024, 0).value_or(0) - 1; }
  static std::vector<Rec_DettFatt2v> Righe(const Documento& d) {
    std::vector<Rec_DettFatt2v> r;
    for (const ARTC& a : d.Righe) r.push_back(a.REC);
    return r;
  }
  static int ContaClienti() {
    int n = 0;
    for (const ELEM* e = ArchivioClienti->PE; e != nullptr; e = e->Psucc) ++n;
    return n;
  }
  static QString CampoCliente(int codice, int campo) {
    for (const ELEM* e = ArchivioClienti->PE; e != nullptr; e = e->Psucc)
      if (e->CodiceInt == codice) return TestoCampoElementoNum(ArchivioClienti, e, campo).trimmed();
    return QStringLiteral("<assente>");
  }

  test::RegistroProva stazione_{AClienti7,
                                {{1, 40}, {3, 40}, {4, 30}, {5, 2}, {6, 5}, {9, 16}, {10, 16}}};
  ParametriImportazioneDoc p_;
};

// The stored document: the rows as written, the totals by hand (2 x 50 + 3 x 10 = 130.00,
// VAT 22 % = 28.60, total 158.60), the date and fiscal number of the station, this store's
// number, the customer inserted from the exported record; the file gone after the save.
TEST_F(ImportazioneListaTest, AnOffLineInvoiceIsStoredWithItsRowsTotalsAndNewCustomer) {
  CreaArchivio(0);
  const Documento origine = Fattura();
  const QString file = Scrivi(origine);
  const int clientiPrima = ContaClienti();

  const RisultatoImportazioneDoc r = ImportaListaDocumento(file, p_, Contesto());
  ASSERT_EQ(r.esito, EsitoImportazioneDoc::Importato) << r.motivo.toStdString();
  EXPECT_EQ(r.numero, 1);
  EXPECT_EQ(Salvati(), 1);
  const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, 1);
  ASSERT_TRUE(d.has_value());
  const Rec_TestFatt2v& t = d->Testata.REC;
  EXPECT_EQ(Righe(*d), Righe(origine));
  EXPECT_NEAR(t.TOT_IMPONIBILE, 130.00, 0.005);
  EXPECT_NEAR(t.TOT_IMPOSTA, 28.60, 0.005);
  EXPECT_NEAR(t.TOT_FATTURA, 158.60, 0.005);
  EXPECT_EQ(t.NUM_FATT, 7);
  EXPECT_EQ(t.NumDoc, 1);
  EXPECT_EQ(QDate(t.DAA, t.DMM, t.DGG), QDate(2024, 3, 10));

  ASSERT_EQ(ContaClienti(), clientiPrima + 1);
  EXPECT_NE(t.NOMECLIFATT, Placeholder);
  EXPECT_EQ(CampoCliente(t.NOMECLIFATT, 1), QStringLiteral("Verdi Forniture Srl"));
  EXPECT_EQ(CampoCliente(t.NOMECLIFATT, 3), QStringLiteral("Via Roma 12"));
  EXPECT_EQ(CampoCliente(t.NOMECLIFATT, 9), QStringLiteral("02345678901"));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(ListaValoriPreimpostati.isEmpty());  // nothing left queued for a later insertion
}

TEST_F(ImportazioneListaTest, ARefusedNewCustomerLeavesThePlaceholderCode) {
  CreaArchivio(0);
  p_.CheckBox7 = false;
  porta().Rispondi(RispostaNo);
  const int clientiPrima = ContaClienti();
  const RisultatoImportazioneDoc r = ImportaListaDocumento(Scrivi(Fattura()), p_, Contesto());
  ASSERT_EQ(r.esito, EsitoImportazioneDoc::Importato) << r.motivo.toStdString();
  EXPECT_EQ(LeggiDocumento(TipoDocFattura, 2024, 0, r.numero)->Testata.REC.NOMECLIFATT,
            Placeholder);
  EXPECT_EQ(ContaClienti(), clientiPrima);
  EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(
      QStringLiteral("Trovato un nuovo Cliente: \"Verdi Forniture Srl\" Vuoi inserirlo")))
      << porta().testiMostrati().join(u'\n').toStdString();
}

// "Spostarlo nella cartella Archivio Storico": the file goes beside, into the history folder,
// once saved. A save that fails (a full disk) stores nothing and leaves the file where it was.
TEST_F(ImportazioneListaTest, TheFileIsMovedOrDeletedOnlyAfterTheSave) {
  CreaArchivio(0);
  const QString file = Scrivi(Fattura());
  {
    const test::DiscoPieno pieno(1);
    const RisultatoImportazioneDoc r = ImportaListaDocumento(file, p_, Contesto());
    EXPECT_EQ(r.esito, EsitoImportazioneDoc::Rifiutato);
    EXPECT_EQ(r.motivo, QStringLiteral("il documento non è stato salvato"));
  }
  EXPECT_EQ(ProssimoNumeroDoc(TipoDocFattura, 2024, 0).value_or(0), 1);
  EXPECT_TRUE(QFile::exists(file));
  porta().messaggi.clear();

  p_.RadioGroup3 = 3;
  ASSERT_EQ(ImportaListaDocumento(file, p_, Contesto()).esito, EsitoImportazioneDoc::Importato);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(
      QFile::exists(CartellaOffLine + QStringLiteral("/Archivio Storico/FT_A_2024_000007.ED1")));
}

TEST_F(ImportazioneListaTest, TheDuplicateOptionStoresTheSameFileOnceOrTwice) {
  CreaArchivio(0);
  struct Caso {
    int opzione;
    EsitoImportazioneDoc seconda;
    int salvati;
  };
  for (const Caso& c :
       {Caso{2, EsitoImportazioneDoc::Duplicato, 1}, Caso{1, EsitoImportazioneDoc::Importato, 2}}) {
    SCOPED_TRACE(c.opzione);
    p_.RadioGroup4 = c.opzione;
    p_.RadioGroup3 = 0;  // the file stays for the second import
    const int prima = Salvati();
    const QString file = Scrivi(Fattura());
    ASSERT_EQ(ImportaListaDocumento(file, p_, Contesto()).esito, EsitoImportazioneDoc::Importato);
    EXPECT_EQ(ImportaListaDocumento(file, p_, Contesto()).esito, c.seconda);
    EXPECT_EQ(Salvati() - prima, c.salvati);
    // Left out silently: no question, no message. (Imported again, the store warns that the
    // fiscal number repeats.)
    if (c.opzione == 2)
      EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
    porta().messaggi.clear();
  }
}

// A cut list, a bad number, a row count larger or smaller than the rows written: the person is
// told which file, nothing is stored, the file stays.
TEST_F(ImportazioneListaTest, ADamagedListIsReportedWithItsNameAndNothingIsStored) {
  CreaArchivio(0);
  QStringList integre;
  ASSERT_TRUE(platform::LeggiRigheTesto(Scrivi(Fattura()), integre));
  const auto riga = [](const QStringList& r, int i) { return PermutaRigaListaDoc(r[i]); };
  // Line 372 (index 371) holds the row count; line 11 the day; the file ends with the
  // second row's marker.
  ASSERT_EQ(riga(integre, 371), QStringLiteral("2"));
  ASSERT_EQ(riga(integre, 10), QStringLiteral("10"));
  struct Caso {
    const char* nome;
    std::function<void(QStringList&)> danno;
    const char* messaggio;
  };
  const std::vector<Caso> casi = {
      {"tagliata nella seconda riga", [](QStringList& r) { r = r.mid(0, r.size() - 40); },
       "danneggiato"},
      {"senza marcatore della testata", [](QStringList& r) { r[246] = QString(); }, "danneggiato"},
      {"numero errato", [](QStringList& r) { r[10] = PermutaRigaListaDoc(QStringLiteral("1O")); },
       "Dati numerici errati"},
      {"righe contate in piu'",
       [](QStringList& r) { r[371] = PermutaRigaListaDoc(QStringLiteral("3")); }, "danneggiato"},
      {"righe contate in meno",
       [](QStringList& r) { r[371] = PermutaRigaListaDoc(QStringLiteral("1")); }, "danneggiato"},
  };
  int n = 0;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    QStringList r = integre;
    c.danno(r);
    // A file of its own each: the person is told of each one.
    const QString file = CartellaOffLine + QStringLiteral("/FT_A_2024_00010%1.ED1").arg(++n);
    ASSERT_TRUE(platform::SalvaRigheTesto(file, r));
    porta().messaggi.clear();
    EXPECT_EQ(ImportaListaDocumento(file, p_, Contesto()).esito, EsitoImportazioneDoc::Rifiutato);
    const QStringList testi = porta().testiMostrati();
    ASSERT_EQ(testi.size(), 1) << testi.join(u'\n').toStdString();
    EXPECT_TRUE(testi[0].contains(file)) << testi[0].toStdString();
    EXPECT_TRUE(testi[0].contains(QString::fromUtf8(c.messaggio))) << testi[0].toStdString();
    EXPECT_EQ(Salvati(), 0);
    EXPECT_TRUE(QFile::exists(file));
  }
  EXPECT_TRUE(ListaValoriPreimpostati.isEmpty());
}

// A document without counterpart (negative code) and without rows imports as it is; a customer
// whose code here is another one is found by VAT number, with no new element.
TEST_F(ImportazioneListaTest, NoCounterpartNoRowsAndACustomerFoundByVatNumber) {
  CreaArchivio(0);
  Aggiungi(ArchivioClienti, {{1, "Verdi (nome nostro)"}, {9, "02345678901"}});
  Ricarica(ArchivioClienti);
  const int codiceQui = ArchivioClienti->PE->CodiceInt;
  ASSERT_NE(codiceQui, 4);
  Documento d = Fattura();
  ASSERT_EQ(ImportaListaDocumento(Scrivi(d), p_, Contesto()).esito,
            EsitoImportazioneDoc::Importato);
  EXPECT_EQ(LeggiDocumento(TipoDocFattura, 2024, 0, 1)->Testata.REC.NOMECLIFATT, codiceQui);
  EXPECT_EQ(ContaClienti(), 1);

  d.Numero = 8;
  d.Testata.REC.NUM_FATT = 8;
  d.Testata.REC.NOMECLIFATT = -1;
  d.Righe.Libera();
  ASSERT_EQ(ImportaListaDocumento(Scrivi(d), p_, Contesto()).esito,
            EsitoImportazioneDoc::Importato);
  const std::optional<Documento> senza = LeggiDocumento(TipoDocFattura, 2024, 0, 2);
  ASSERT_TRUE(senza.has_value());
  EXPECT_EQ(senza->Testata.REC.NOMECLIFATT, -1);
  EXPECT_TRUE(senza->Righe.Vuote());
  EXPECT_EQ(senza->Testata.REC.TOT_FATTURA, 0);
  EXPECT_EQ(ContaClienti(), 1);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

// The off-line mode of the import: the options, series and year handed over, a file named twice
// imported once, into series B; the window's own saved choices untouched.
TEST_F(ImportazioneListaTest, TheOffLineModeUsesTheHandedOverChoicesAndPutsItsOwnBack) {
  CreaArchivio(1);
  ParametriImportazioneDoc propri = p_;
  propri.RadioGroup_EDI = 2;
  propri.RadioGroup3 = 0;
  propri.RadioGroup4 = 1;
  propri.CheckBox7 = false;
  const QString parametri = PercorsoParametriImportazione(TipoDocFattura);
  ASSERT_TRUE(SalvaParametriImportazione(parametri, propri));
  QByteArray primaDati;
  ASSERT_TRUE(platform::LeggiFileIntero(parametri, primaDati));

  NumBollettari[SlotTipoBollettario(TipoDocFattura)] = 2;  // series A and B
  Documento d = Fattura();
  d.Bollettario = 1;
  const QString file = Scrivi(d);
  ASSERT_TRUE(file.endsWith(QStringLiteral("/FT_B_2024_000007.ED1")));
  ListaFileFeRicevute = file + QLatin1Char('|') + file + QLatin1Char('|');
  SerieImport = 1;
  AnnoImport = 2024;
  AnnoLavoro = 2025;  // the year comes from the hand-over
  OpzioneVisualizzaImport = 1;
  NuoviClientiImportOk = true;
  OpzioneFileImport = 0;  // "Default": deleted
  OpzioneDuplicatiImport = 2;
  ImportaDocumento(TipoDocFattura, 2, QString(), false);

  EXPECT_EQ(ProssimoNumeroDoc(TipoDocFattura, 2024, 1).value_or(0), 2);
  const std::optional<Documento> s = LeggiDocumento(TipoDocFattura, 2024, 1, 1);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(Righe(*s), Righe(d));
  EXPECT_EQ(CampoCliente(s->Testata.REC.NOMECLIFATT, 1), QStringLiteral("Verdi Forniture Srl"));
  EXPECT_FALSE(QFile::exists(file));
  ASSERT_EQ(porta().testiMostrati().size(), 1) << porta().testiMostrati().join(u'\n').toStdString();
  EXPECT_TRUE(porta().testiMostrati()[0].endsWith(NomeTipoDoc(TipoDocFattura) +
                                                  QStringLiteral(" N. 1 importato")));
  QByteArray dopoDati;
  ASSERT_TRUE(platform::LeggiFileIntero(parametri, dopoDati));
  EXPECT_EQ(dopoDati, primaDati);
}

// From an empty data folder: "Importa documento" for sales invoices, source "Liste documenti
// del programma", a list chosen in the file dialog; the window then shows the next number.
TEST_F(ImportazioneListaTest, TheWindowImportsAChosenListFromAnEmptyDataFolder) {
  const QString file = Scrivi(Fattura());
  porta().fileScelti.push_back(file);
  // The store never used asks for its header, rows and key files.
  for (int i = 0; i < 3; ++i) porta().Rispondi(RispostaSi);
  bool visto = false;
  porta().gestori[QStringLiteral("FormImpDoc")] = [&](QDialog& w) {
    auto& f = static_cast<TFormImpDoc&>(w);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Importa documento"));
    EXPECT_TRUE(f.RadioGroup_EDI->isVisibleTo(&f));
    f.RadioGroup_EDI->ImpostaItemIndex(0);
    f.AggiornaVisibilita();
    EXPECT_TRUE(f.RadioGroup_DaDoc->isVisibleTo(&f));
    EXPECT_FALSE(f.CheckBox_Arch->isVisibleTo(&f));
    EXPECT_TRUE(f.RadioGroup2_DataDoc->isVisibleTo(&f));
    EXPECT_EQ(f.Label_Num->text(), QStringLiteral("Importa nel N. 1"));
    f.CheckBox7->setChecked(true);
    f.RadioGroup5->ImpostaItemIndex(1);
    f.CheckBox3->setChecked(true);  // stays open to show the next number
    test::Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_EQ(f.Label_Num->text(), QStringLiteral("Importa nel N. 2"));
    f.reject();
    visto = true;
  };
  ImportaDocumento(TipoDocFattura, 0, QString(), false);
  ASSERT_TRUE(visto);
  EXPECT_EQ(porta().fileChiesti, QStringList{QStringLiteral("Incollare da...")});
  const QStringList testi = porta().testiMostrati();
  ASSERT_EQ(testi.size(), 4) << testi.join(u'\n').toStdString();
  EXPECT_TRUE(testi[3].endsWith(NomeTipoDoc(TipoDocFattura) + QStringLiteral(" N. 1 importato")));
  const std::optional<Documento> d = LeggiDocumento(TipoDocFattura, 2024, 0, 1);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->Righe.Conta(), 2);
  EXPECT_NEAR(d->Testata.REC.TOT_FATTURA, 158.60, 0.005);
}

}  // namespace
}  // namespace qo
