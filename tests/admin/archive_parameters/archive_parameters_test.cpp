#include "admin/archive_parameters_rules.h"
#include "admin/archive_parameters_window.h"
#include "admin/registry_tools.h"

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_options.h"
#include "registry/standard_registries_fixture.h"
#include "registry/values/field_queries.h"
#include "registry/values/progressive_codes.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace qo {
namespace {

class ParametriArchivioTest : public test::RegistriStandardTest {
 protected:
  // A registry with one element is not loaded again from its files when a window opens, so
  // the options set by the test stay in memory.
  static RecArchivio* ConElemento(RecArchivio* a) {
    Aggiungi(a, {{1, "Rossi"}});
    Ricarica(a);
    return a;
  }
  // Whether the row of an option is shown in the window (its page need not be the current one).
  static bool Mostrato(TFormSysArc& f, const QString& nome) {
    QWidget* c = f.Controllo(nome);
    EXPECT_NE(c, nullptr) << nome.toStdString();
    return c && !c->parentWidget()->isHidden();
  }
};

// The options the window shows depend on the registry: the customers lack the weight barcodes
// and the supplier-code counts, and have the VAT-number and tax-code checks; the articles the
// reverse.
TEST_F(ParametriArchivioTest, OpzioniMostratePerTipoDiArchivio) {
  ASSERT_TRUE(EsisteCampo(ArchivioClienti, 9));
  ASSERT_TRUE(EsisteCampo(ArchivioClienti, 10));
  const FattiParametriArchivio clienti = LeggiFattiParametriArchivio(ArchivioClienti);
  REC_DATILOC v = ArchivioClienti->DAT;
  v.ListaCodArtForSulCampoOk = false;
  VisibilitaParametriArchivio s = CalcolaVisibilitaParametri(clienti, v);
  EXPECT_FALSE(s.peso);
  EXPECT_FALSE(s.datiPeso);
  EXPECT_FALSE(s.numCodFornit);
  EXPECT_TRUE(s.piva);
  EXPECT_TRUE(s.codFisc);
  EXPECT_TRUE(s.conai);
  EXPECT_FALSE(s.tipoArchivio);

  const FattiParametriArchivio articoli = LeggiFattiParametriArchivio(ArchivioArticoli);
  REC_DATILOC a = ArchivioArticoli->DAT;
  a.RicCodBarre_PesoOk = true;
  a.ListaCodArtForSulCampoOk = false;
  a.NumCodFornit = 2;
  s = CalcolaVisibilitaParametri(articoli, a);
  EXPECT_TRUE(s.peso);
  EXPECT_TRUE(s.datiPeso);
  EXPECT_TRUE(s.numCodFornit);
  EXPECT_TRUE(s.pasCodFornit);
  EXPECT_FALSE(s.piva);
  EXPECT_FALSE(s.cap);
  a.NumCodFornit = 1;
  EXPECT_FALSE(CalcolaVisibilitaParametri(articoli, a).pasCodFornit);
  a.ListaCodArtForSulCampoOk = true;
  EXPECT_FALSE(CalcolaVisibilitaParametri(articoli, a).numCodFornit);

  // The fourth registry offers its type, and becomes of the articles type at once.
  const FattiParametriArchivio quarto = LeggiFattiParametriArchivio(ArchivioContatti);
  REC_DATILOC q = ArchivioContatti->DAT;
  q.TipoArchArticoliOk = true;
  s = CalcolaVisibilitaParametri(quarto, q);
  EXPECT_TRUE(s.tipoArchivio);
  EXPECT_TRUE(s.peso);
  EXPECT_FALSE(s.piva);
}

// The stored values follow their limits; options the window does not offer are stored as
// they were loaded, the deposit flag included.
TEST_F(ParametriArchivioTest, MemorizzaConLimitiEValoriNonOfferti) {
  const FattiParametriArchivio articoli = LeggiFattiParametriArchivio(ArchivioArticoli);
  REC_DATILOC caricati = ArchivioArticoli->DAT;
  caricati.NumMagazzini = 3;
  caricati.GestCauzioneOk = true;
  caricati.PrefCodArtCauzione = QStringLiteral("  cz ");
  REC_DATILOC mostrati = caricati;
  mostrati.NumPrezziAgg = 80;
  mostrati.PasCodFornit = 0;
  mostrati.NumCodFornit = 4;
  mostrati.ListaCodArtForSulCampoOk = false;
  mostrati.NumMagazzini = 9;
  mostrati.GestCauzioneOk = false;
  mostrati.StrRicercaRapida = QStringLiteral("  ABC ");
  REC_DATILOC d = MemorizzaParametriArchivio(articoli, caricati, mostrati);
  EXPECT_EQ(d.NumPrezziAgg, 69);
  EXPECT_EQ(d.PasCodFornit, 1);
  EXPECT_EQ(d.NumCodFornit, 4);
  EXPECT_EQ(d.NumMagazzini, 3);
  EXPECT_TRUE(d.GestCauzioneOk);
  EXPECT_EQ(d.PrefCodArtCauzione, QStringLiteral("CZ"));
  EXPECT_EQ(d.StrRicercaRapida, QStringLiteral("ABC"));

  mostrati.ListaCodArtForSulCampoOk = true;
  mostrati.PasCodFornit = 5;
  d = MemorizzaParametriArchivio(articoli, caricati, mostrati);
  EXPECT_EQ(d.NumCodFornit, 1);
  EXPECT_EQ(d.PasCodFornit, 1);

  // Boxes that count only while shown: the progressive code needs the automatic code.
  mostrati.InserCodAutoOk = false;
  mostrati.CodiceNumProgOk = true;
  EXPECT_FALSE(MemorizzaParametriArchivio(articoli, caricati, mostrati).CodiceNumProgOk);
  // The weight barcodes are not offered for customers.
  const FattiParametriArchivio clienti = LeggiFattiParametriArchivio(ArchivioClienti);
  REC_DATILOC c = ArchivioClienti->DAT;
  c.RicCodBarre_PesoOk = true;
  EXPECT_FALSE(MemorizzaParametriArchivio(clienti, c, c).RicCodBarre_PesoOk);
}

// At opening: a box whose field is missing is unticked, an empty numeric-code counter takes
// the highest numeric code, and the fiscal duplicate fields are preset once.
TEST_F(ParametriArchivioTest, PreparazioneAllApertura) {
  RecArchivio* a = ArchivioClienti;
  Aggiungi(a, {{1, "Rossi"}, {8, "0041"}});
  Aggiungi(a, {{1, "Bianchi"}, {8, "0007"}});
  Ricarica(a);
  a->DAT.NUMC_CODICE_AUT = NumCampoAttivo(a, 8);
  a->DAT.Ultm_NumProg = 0.0;
  a->DAT.ContrDuplPivaCodFiscOkx = true;
  a->DAT.CAMPO_EL_CONTR1 = 1;
  a->DAT.CAMPO_EL_CONTR2 = 0;
  a->DAT.GestScadenzaOk = true;
  FattiParametriArchivio f = LeggiFattiParametriArchivio(a);
  f.scadenza = false;
  const REC_DATILOC v = PreparaParametriArchivio(a, f, a->DAT, ProgressivoProposto(a));
  EXPECT_EQ(v.Ultm_NumProg, 41.0);
  EXPECT_EQ(v.CAMPO_EL_CONTR1, NumCampoAttivo(a, 9));
  EXPECT_EQ(v.CAMPO_EL_CONTR2, NumCampoAttivo(a, 10));
  EXPECT_FALSE(v.ContrDuplPivaCodFiscOkx);
  EXPECT_FALSE(v.GestScadenzaOk);
  // A counter already set is kept.
  a->DAT.Ultm_NumProg = 100.0;
  EXPECT_EQ(PreparaParametriArchivio(a, f, a->DAT, 0.0).Ultm_NumProg, 100.0);
}

TEST(ParametriArchivioNomi, PagineECartelle) {
  EXPECT_EQ(NomiPagineDefault(true, AArticoli78)[4], QStringLiteral("Quantità"));
  EXPECT_EQ(NomiPagineDefault(false, AFornitori7)[5], QStringLiteral("Acquisti"));
  EXPECT_EQ(NomiPagineDefault(false, AClienti7)[5], QStringLiteral("Vendita"));
  EXPECT_EQ(NomiPagineDefault(false, APersonale78)[4], QStringLiteral("Fattura Elettronica"));
  EXPECT_EQ(VociCartellaElemento(true, QStringLiteral("Articolo"))[0],
            QStringLiteral("Codice Articolo"));
  EXPECT_EQ(VociCartellaElemento(false, QString())[3], QStringLiteral("Codice Fiscale"));
  EXPECT_EQ(TitoloPaginaParametriArchivio(11), QStringLiteral("Automatismi -> Controllo"));
  EXPECT_EQ(HelpPaginaParametriArchivio(22), QStringLiteral("utilita/parametri/arch_ricerca.html"));
}

// The window opens on "Personalizza"; unticking both duplicate controls hides their fields
// and "Dati Fiscali"; the secondary field "<Nessuno>" is stored as 0; OK writes both files.
TEST_F(ParametriArchivioTest, OkMemorizzaEScriveIFile) {
  RecArchivio* a = ConElemento(ArchivioClienti);
  a->DAT.ContrDuplPivaCodFiscOkx = false;
  a->DAT.CAMPO_EL_CONTR2 = 2;
  a->DAT.ContrDuplInserOk = a->DAT.ContrDuplFinalOk = true;
  a->DAT.GestCauzioneOk = true;
  porta().gestori[QStringLiteral("TFormSysArc")] = [&](QDialog& d) {
    auto& f = static_cast<TFormSysArc&>(d);
    EXPECT_EQ(f.PaginaAttiva(), 20);
    EXPECT_EQ(f.Label_cf->text(), QStringLiteral("Personalizza"));
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Parametri Archivio ")));
    EXPECT_TRUE(Mostrato(f, QStringLiteral("CAMPO_EL_CONTR1")));
    EXPECT_TRUE(Mostrato(f, QStringLiteral("Button_DtFisc")));
    EXPECT_FALSE(Mostrato(f, QStringLiteral("RicCodBarre_PesoOk")));
    EXPECT_FALSE(Mostrato(f, QStringLiteral("SpinEdit4")));
    test::Clicca(f, QStringLiteral("ContrDuplInserOk"));
    test::Clicca(f, QStringLiteral("ContrDuplFinalOk"));
    EXPECT_FALSE(Mostrato(f, QStringLiteral("CAMPO_EL_CONTR1")));
    EXPECT_FALSE(Mostrato(f, QStringLiteral("CAMPO_EL_CONTR2")));
    EXPECT_FALSE(Mostrato(f, QStringLiteral("Button_DtFisc")));
    test::Clicca(f, QStringLiteral("ContrDuplFinalOk"));
    auto* secondo = test::Controllo<QComboBox>(f, QStringLiteral("CAMPO_EL_CONTR2"));
    EXPECT_EQ(secondo->itemText(0), QStringLiteral("..   <Nessuno>"));
    EXPECT_EQ(secondo->itemText(1).left(4), QStringLiteral("01  "));
    secondo->setCurrentIndex(0);
    test::Controllo<QSpinBox>(f, QStringLiteral("NumPrezziAgg"))->setValue(80);
    test::Scrivi(f, QStringLiteral("NomeFArchivio7"), QStringLiteral("Clientela"));
    // The option search lists a caption and shows its page.
    test::Scrivi(f, QStringLiteral("Edit_Cerca"), QStringLiteral("prezzi\" aggiuntivi"));
    ASSERT_EQ(f.ListBox_Cerca->count(), 1);
    f.ListBox_Cerca->setCurrentRow(0);
    f.ListBox_CercaClick();
    EXPECT_EQ(f.PaginaAttiva(), 30);
    EXPECT_EQ(f.Label_cf->text(), QStringLiteral("Gestire"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(ParametriArchivio(a));
  EXPECT_EQ(a->DAT.CAMPO_EL_CONTR2, 0);
  EXPECT_EQ(a->DAT.NumPrezziAgg, 69);
  EXPECT_FALSE(a->DAT.ContrDuplInserOk);
  EXPECT_TRUE(a->DAT.ContrDuplFinalOk);
  EXPECT_TRUE(a->DAT.GestCauzioneOk);
  // Read back from the files written.
  ImpostaDatiArchDefault(a);
  LoadDatiArchMulti(a);
  LoadDatiArchMono(a);
  EXPECT_EQ(a->DAT.NomeFArchivio7, QStringLiteral("Clientela"));
  EXPECT_EQ(a->DAT.NumPrezziAgg, 69);
  EXPECT_EQ(a->DAT.CAMPO_EL_CONTR2, 0);
  EXPECT_FALSE(a->DAT.ContrDuplInserOk);
}

// "Ripristina" shows the defaults; "Annulla" afterwards leaves the options in memory and on
// disk as they were.
TEST_F(ParametriArchivioTest, RipristinaPoiAnnullaNonCambiaNulla) {
  RecArchivio* a = ConElemento(ArchivioClienti);
  ComandiRiservatiOk = true;
  a->DAT.LUNG_CODICE_AUT = 9;
  a->DAT.NomeElementi2p = QStringLiteral("Soci");
  ASSERT_TRUE(SalvaDatiArchivio(a));
  const QByteArray primaMulti = test::LeggiFile(PercorsoDatiArchMulti(a));
  porta().Rispondi(1);
  porta().gestori[QStringLiteral("TFormSysArc")] = [&](QDialog& d) {
    auto& f = static_cast<TFormSysArc&>(d);
    EXPECT_FALSE(f.Button_def2->isHidden());
    test::Clicca(f, QStringLiteral("Button_def2"));
    EXPECT_EQ(test::Controllo<QSpinBox>(f, QStringLiteral("LUNG_CODICE_AUT"))->value(), 4);
    EXPECT_EQ(test::Controllo<QLineEdit>(f, QStringLiteral("NomeElementi2p"))->text(), QString());
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(ParametriArchivio(a));
  EXPECT_EQ(a->DAT.LUNG_CODICE_AUT, 9);
  EXPECT_EQ(a->DAT.NomeElementi2p, QStringLiteral("Soci"));
  EXPECT_EQ(test::LeggiFile(PercorsoDatiArchMulti(a)), primaMulti);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Confermi \"Ripristino\" parametri di default"));
}

// A write that fails is told to the person.
TEST_F(ParametriArchivioTest, ScritturaFallitaSegnalata) {
  RecArchivio* a = ArchivioClienti;
  porta().gestori[QStringLiteral("TFormSysArc")] = [&](QDialog& d) {
    test::Scrivi(d, QStringLiteral("NomeFArchivio7"), QStringLiteral("Clientela"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  QFile::remove(PercorsoDatiArchMulti(a));
  {
    test::DiscoPieno pieno(16);
    ParametriArchivio(a);
  }
  EXPECT_FALSE(porta().messaggi.empty());
  EXPECT_FALSE(QFile::exists(PercorsoDatiArchMulti(a)));
}

// With several workstations an OK that leaves the counters writes no counter file; changing
// the barcode counter writes that file alone.
TEST_F(ParametriArchivioTest, ContatoriInReteScrittiSoloSeCambiati) {
  RecArchivio* a = ConElemento(ArchivioArticoli);
  ModoRete = true;
  NumPostazione = 1;
  NumPostazioni = 9;
  ASSERT_TRUE(CreaRecMultiUt(1));
  a->DAT.InsCodBarAutoOk = true;
  a->DAT.InserCodAutoOk = true;
  a->DAT.CodiceNumProgOk = true;
  const QString barre = NomeFileCodiceNumProg(a, true);
  const QString numerico = NomeFileCodiceNumProg(a, false);
  QFile::remove(barre);
  QFile::remove(numerico);
  porta().gestori[QStringLiteral("TFormSysArc")] = [&](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(ParametriArchivio(a));
  EXPECT_FALSE(QFile::exists(barre));
  EXPECT_FALSE(QFile::exists(numerico));

  porta().gestori[QStringLiteral("TFormSysArc")] = [&](QDialog& d) {
    test::Controllo<QDoubleSpinBox>(d, QStringLiteral("UltimoCodBar"))->setValue(21000123);
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  EXPECT_TRUE(ParametriArchivio(a));
  EXPECT_TRUE(QFile::exists(barre));
  EXPECT_FALSE(QFile::exists(numerico));
  EXPECT_EQ(a->DAT.UltimoCodBar, 21000123.0);
}

// Closing the window rewrites the help search's memo of its options when it is older than the
// program: caption, page title and "3" per line.
TEST_F(ParametriArchivioTest, MemoDellaRicercaRiscrittoSeVecchio) {
  RecArchivio* a = ConElemento(ArchivioClienti);
  const QString memo = PercorsoMemoCercaSys(4);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(memo).absolutePath()));
  test::ScriviFile(memo, "vecchio\r\n");
  {
    QFile f(memo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)),
                              QFileDevice::FileModificationTime));
  }
  porta().gestori[QStringLiteral("TFormSysArc")] = [&](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(ParametriArchivio(a));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(memo, righe));
  EXPECT_TRUE(righe.contains(
      QStringLiteral("Controllare la Partita IVA   |   Automatismi -> Controllo   |   3")))
      << righe.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(righe.contains(QStringLiteral("Prodotti   |   Personalizza -> Archivi   |   3")));
}

TEST_F(ParametriArchivioTest, ArchivioMancanteNessunaFinestra) {
  EXPECT_FALSE(ParametriArchivio(nullptr));
}

}  // namespace
}  // namespace qo
