/*
 * Checks the company's own data from its rules up to the window that edits it: code lookups, the
 * "|" separated transfer text, fiscal checks, the data file, the logo and the help page. The plain
 * tests set the global sender record and read the code functions, which take their input from it.
 * The file tests save the globals, clear them and load again, so that what they compare has come
 * from disk. The window tests register a handler under the window's name before opening it; the
 * handler types, clicks and closes, and the test then looks at the globals, the files and the
 * messages recorded by porta().
 */
#include "admin/company/company_data_rules.h"
#include "admin/company/company_data_window.h"
#include "admin/system_settings_window.h"
#include "admin/user_data_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/rtf_codec.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace qo {
namespace {

using test::LeggiFile;
using test::ScriviFile;

// A VAT number (office code 001) whose check digit was worked out by hand: odd places
// 0+2+4+6+0 = 12, even places doubled 2+6+1+0+2 = 11, (10 - 23 % 10) % 10 = 7.
const QString PivaValida = QStringLiteral("01234560017");
// The same first ten digits as the valid number with 0 in place of the check digit 7, so a failure
// can come only from the check digit.
const QString PivaErrata = QStringLiteral("01234560010");
// A tax code whose check character was worked out with the published tables (odd and even
// places) outside the program.
const QString CfValido = QStringLiteral("RSSMRA85T10H501O");
// Differs from the valid tax code in the last character alone, A in place of O.
const QString CfErrato = QStringLiteral("RSSMRA85T10H501A");

// The code functions take no record as argument, so each case writes its index into the global
// DatiMittenteFE first. Indexes 0 to 18 give RF01 to RF19; 19 and -1, just outside on either side,
// both fall back to RF01.
TEST(CodiciMittenteTest, CodiciDelleScelte) {
  const struct {
    int indice;
    const char* regime;
  } regimi[] = {{0, "RF01"}, {1, "RF02"}, {5, "RF06"}, {17, "RF18"}, {18, "RF19"}, {19, "RF01"},
                {-1, "RF01"}};
  for (const auto& r : regimi) {
    DatiMittenteFE.RegimeFiscale = r.indice;
    EXPECT_EQ(CodiceRegimeFiscale(), QLatin1String(r.regime)) << r.indice;
    // The list has no entry for an index out of range, so the index is clamped before the lookup:
    // 19 becomes 18 and the entry is compared with RF19, although the code expected above for 19
    // is RF01. The number is padded to two digits, so index 5 gives "RF06".
    EXPECT_TRUE(VociRegimeFiscale()[qBound(0, r.indice, 18)].startsWith(
        QStringLiteral("RF%1").arg(qBound(0, r.indice, 18) + 1, 2, 10, QLatin1Char('0'))));
  }
  // The third choice has no code and must give an empty text, not one of the other two.
  const char* soci[] = {"SU", "SM", ""};
  for (int i = 0; i < 3; ++i) {
    DatiMittenteFE.SocioUnico = i;
    EXPECT_EQ(CodiceSocioUnico(), QLatin1String(soci[i]));
  }
  DatiMittenteFE.StatoLiquidazione = 0;
  EXPECT_EQ(CodiceStatoLiquidazione(), QStringLiteral("LS"));
  DatiMittenteFE.StatoLiquidazione = 1;
  EXPECT_EQ(CodiceStatoLiquidazione(), QStringLiteral("LN"));
}

// The format depends on the work date, so the clock is replaced first and ImpostaDataLavoro called
// after it; in the other order the codes would still follow the date of the case before. The last
// two cases are neighbouring days: up to 31 December 2016 both kinds of recipient share one code,
// from 1 January 2017 they have their own.
TEST(CodiciMittenteTest, FormatoTrasmissionePerDataDiLavoro) {
  DataPcOk = true;
  const struct {
    QDate data;
    const char* pa;
    const char* privati;
  } casi[] = {{QDate(2015, 1, 31), "SDI10", "SDI10"},
              {QDate(2016, 12, 31), "SDI11", "SDI11"},
              {QDate(2017, 1, 1), "FPA12", "FPR12"}};
  for (const auto& c : casi) {
    // The date is captured by value because the clock outlives this loop step: it stays installed
    // until the next one replaces it.
    ImpostaOrologioPc([d = c.data] { return QDateTime(d, QTime(10, 0)); });
    ImpostaDataLavoro();
    EXPECT_EQ(CodiceFormatoTrasmissione(true), QLatin1String(c.pa)) << c.data.toString().toStdString();
    EXPECT_EQ(CodiceFormatoTrasmissione(false), QLatin1String(c.privati));
  }
  // Takes the test's clock out again. This test has no fixture of its own, so a later test could
  // otherwise run with the date of the last case.
  ImpostaOrologioPc({});
}

TEST(CodiciMittenteTest, TestoDiTrasferimento) {
  // 53 fields: three indexes, seven flags, forty-three texts in their order.
  QString testo = QStringLiteral("1|18|2|S|N|S|N|N|S|s|");
  // Every text gets a different value, so a field read one place too early or late shows up. Text
  // i is field 10 + i: t31, for example, is the 41st field and must land in IdCodice.
  for (int i = 1; i <= 43; ++i) testo += QStringLiteral("t%1|").arg(i);
  const RecDatiMittenteFE d = LeggiTestoDatiMittenteFE(testo);
  EXPECT_EQ(d.StatoLiquidazione, 1);
  EXPECT_EQ(d.RegimeFiscale, 18);
  EXPECT_EQ(d.SocioUnico, 2);
  EXPECT_TRUE(d.IscrizioneRea);
  EXPECT_FALSE(d.StabileOrganizzazione);
  EXPECT_TRUE(d.RappresentanteFiscale);
  EXPECT_TRUE(d.VisualizzaAnagrafica);
  EXPECT_TRUE(d.VisualizzaAggiuntivi);
  EXPECT_EQ(d.AlboProfessionale, QStringLiteral("t1"));
  EXPECT_EQ(d.CapSede, QStringLiteral("t2"));
  EXPECT_EQ(d.IdPaeseTrasmittente, QStringLiteral("t19"));
  EXPECT_EQ(d.IdCodiceTrasmittente, QStringLiteral("t30"));
  EXPECT_EQ(d.IdCodice, QStringLiteral("t31"));
  EXPECT_EQ(d.Denominazione, QStringLiteral("t36"));
  EXPECT_EQ(d.UfficioRea, QStringLiteral("t43"));
  // Writing back gives the text that was read, except that the last flag, read from a small "s",
  // comes out as a capital "S". The replacement works on a copy, since it changes the string it is
  // called on.
  EXPECT_EQ(TestoDatiMittenteFE(d), QString(testo).replace(QStringLiteral("|s|"),
                                                            QStringLiteral("|S|")));
  // A short text leaves the rest 0, off and empty.
  const RecDatiMittenteFE corto = LeggiTestoDatiMittenteFE(QStringLiteral("0|3|"));
  EXPECT_EQ(corto.RegimeFiscale, 3);
  EXPECT_EQ(corto.SocioUnico, 0);
  EXPECT_FALSE(corto.IscrizioneRea);
  EXPECT_TRUE(corto.UfficioRea.isEmpty());
  // Heading lines: three fields fill lines 1 to 3 and empty the others.
  const auto righe = LeggiTestoRigheIntestazione(QStringLiteral("Alfa|Via Roma 1|Milano|"));
  EXPECT_EQ(righe[2], QStringLiteral("Milano"));
  EXPECT_TRUE(righe[3].isEmpty() && righe[7].isEmpty());
  // A "|" inside a value would be taken for a separator when read back, so it becomes a blank, and
  // a tab is dropped. Two lines go in, but eight fields come out, each closed by its own "|".
  EXPECT_EQ(TestoRigheIntestazione({QStringLiteral("A|B"), QStringLiteral("C\tD")}),
            QStringLiteral("A B|CD|||||||"));
}

// Only an Italian code is checked, and an empty one passes. The length picks the rule: 11 digits
// are checked as a VAT number, while "IT" put before a valid one makes 13 characters and fails as
// a tax code.
TEST(RegoleDatiAziendaTest, DatiFiscali) {
  const struct {
    const char* paese;
    QString codice;
    bool errati;
  } casi[] = {{"IT", PivaValida, false},
              {"IT", PivaErrata, true},
              {"IT", QStringLiteral("IT") + PivaValida, true},  // 13 characters: a tax code
              {"IT", CfValido, false},
              {"IT", CfErrato, true},
              {"DE", PivaErrata, false},
              {"", PivaErrata, false},
              {"IT", QString(), false}};
  for (const auto& c : casi)
    EXPECT_EQ(DatiFiscaliErrati(QLatin1String(c.paese), c.codice), c.errati)
        << c.paese << " " << c.codice.toStdString();
  // One record with two faults and one good value: the wrong VAT number and the three-letter
  // country each give a message, in that order, and the valid tax code gives none.
  RecDatiMittenteFE d;
  d.IdPaese = QStringLiteral("IT");
  d.IdCodice = PivaErrata;
  d.CodiceFiscale = CfValido;
  d.IdPaeseTrasmittente = QStringLiteral("ITA");
  const QStringList errori = ErroriDatiMittente(d);
  // Has to stop the test on another count, because the next lines index the list.
  ASSERT_EQ(errori.size(), 2);
  EXPECT_TRUE(errori[0].contains(QLatin1String("Partita IVA del Cedente")));
  EXPECT_TRUE(errori[1].contains(QLatin1String("ITA")));
}

TEST(RegoleDatiAziendaTest, ValoriMostratiETipoSalvataggio) {
  RecDatiMittenteFE d;
  d.SocioUnico = 0;
  d.StatoLiquidazione = 0;
  // With no address or REA data the stored zeros are not shown as real choices: the selections
  // move to 2 and 1, and the country is filled with IT. The result is a new record; d itself stays
  // as it was.
  const RecDatiMittenteFE vuoto = DatiMittenteDaMostrare(d);
  EXPECT_EQ(vuoto.SocioUnico, 2);
  EXPECT_EQ(vuoto.StatoLiquidazione, 1);
  EXPECT_EQ(vuoto.IdPaese, QStringLiteral("IT"));
  // One filled REA field is enough for the stored choice 0 to be shown as it is.
  d.NumeroRea = QStringLiteral("MI-1");
  EXPECT_EQ(DatiMittenteDaMostrare(d).SocioUnico, 0);

  // Columns: the type, the third folder's value before the call, then the three values expected
  // after it. Types 1 and 2 move the third folder between 1 and 0, but a 2 there is kept under
  // both types. Type 0 changes nothing.
  const struct {
    int tipo, cartella3Prima, accessori, foto, cartella3;
  } casi[] = {{1, 1, 2, 2, 0}, {1, 2, 2, 2, 2}, {2, 0, 0, 0, 1}, {2, 2, 0, 0, 2}, {0, 1, 9, 9, 1}};
  for (const auto& c : casi) {
    // Starting from 9, a value that types 1 and 2 never leave behind, shows whether the call wrote
    // the variable: only type 0 may leave the 9 in place.
    int accessori = 9, foto = 9, cartella3 = c.cartella3Prima;
    ApplicaTipoSalvataggio(c.tipo, accessori, foto, cartella3);
    EXPECT_EQ(accessori, c.accessori) << c.tipo;
    EXPECT_EQ(foto, c.foto) << c.tipo;
    EXPECT_EQ(cartella3, c.cartella3) << c.tipo << " " << c.cartella3Prima;
  }
}

class DatiAziendaFileTest : public test::AmbienteTest {
 protected:
  // The base set-up has to run first, as the folder is made under DirDati. The logo tests look for
  // their files in this "Archivi" folder, so it must exist before anything is saved.
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = QStringLiteral(".Archivi");
    ASSERT_TRUE(QDir().mkpath(DirDati + QStringLiteral("/Archivi")));
  }
};

TEST_F(DatiAziendaFileTest, SalvaERileggeOgniValore) {
  RigheIntestazioneDitta[0] = QStringLiteral("Studio Alfa S.r.l.");
  RigheIntestazioneDitta[7] = QStringLiteral("P.IVA 01234560017 €");
  // The VAT number is spliced in at the place of IdCodice; the empty fields around it must keep
  // their number, or the values after it would shift into other members.
  DatiMittenteFE = LeggiTestoDatiMittenteFE(
      QStringLiteral("0|18|1|S|S|N|N|S|N|S|Albo|20100|||Milano|||||||||||||||||||||||") +
      PivaValida + QStringLiteral("|||||Alfa|||||||MI|"));
  // A copy taken before the globals are cleared; it is what the reloaded record is compared with.
  const RecDatiMittenteFE scritto = DatiMittenteFE;
  ASSERT_TRUE(SaveDatiAzienda());
  const QList<QByteArray> righe = test::Righe(LeggiFile(PercorsoDatiAzienda()));
  ASSERT_EQ(righe.size(), 61);
  EXPECT_EQ(righe[0], "Studio Alfa S.r.l.");
  EXPECT_EQ(righe[7], "P.IVA 01234560017 \x80");  // Windows-1252
  EXPECT_EQ(righe[9], "18");
  // Without this the comparisons below would pass on the values still in memory, even if the load
  // did nothing.
  AzzeraStatoIdentitaAzienda();
  LoadDatiAzienda();
  EXPECT_EQ(RigheIntestazioneDitta[0], QStringLiteral("Studio Alfa S.r.l."));
  EXPECT_EQ(RigheIntestazioneDitta[7], QStringLiteral("P.IVA 01234560017 €"));
  EXPECT_EQ(DatiMittenteFE, scritto);
  EXPECT_EQ(CodiceRegimeFiscale(), QStringLiteral("RF19"));
}

TEST_F(DatiAziendaFileTest, DiscoPienoLasciaIlFilePrecedente) {
  RigheIntestazioneDitta[0] = QStringLiteral("Vecchia");
  ASSERT_TRUE(SaveDatiAzienda());
  const QByteArray prima = LeggiFile(PercorsoDatiAzienda());
  // A heading of 5000 characters cannot fit under the limit of 100 set below, so the save is sure
  // to fail.
  RigheIntestazioneDitta[0] = QString(5000, u'x');
  // Starts as true, so that the false expected later can come only from the failed save.
  bool salvato = true;
  {
    // The full disk lasts only for this block; the file is read back after it, byte for byte as it
    // was before the attempt.
    test::DiscoPieno pieno(100);
    salvato = SaveDatiAzienda();
  }
  EXPECT_FALSE(salvato);
  EXPECT_EQ(LeggiFile(PercorsoDatiAzienda()), prima);
  EXPECT_FALSE(porta().messaggi.empty());
}

// Reading and saving a logo both return an empty text on success and a message otherwise, so the
// tests compare with QString() instead of a flag.
TEST_F(DatiAziendaFileTest, LogoControllatoESalvatoConCopiaPrecedente) {
  QImage immagine;
  // Text under a .png name: the content decides, not the extension.
  ScriviFile(Percorso(QStringLiteral("falso.png")), "non sono un'immagine");
  EXPECT_TRUE(LeggiImmagineLogo(Percorso(QStringLiteral("falso.png")), immagine)
                  .startsWith(QStringLiteral("Il file non è un'immagine")));
  // One pixel too wide and only 2 high, so a single side over the limit is enough for a refusal.
  QImage enorme(MaxLatoLogo + 1, 2, QImage::Format_RGB32);
  enorme.fill(Qt::red);
  ASSERT_TRUE(enorme.save(Percorso(QStringLiteral("enorme.png"))));
  EXPECT_TRUE(LeggiImmagineLogo(Percorso(QStringLiteral("enorme.png")), immagine)
                  .contains(QLatin1String("troppo grande")));
  // Neither refused file may leave a picture behind in the output argument.
  EXPECT_TRUE(immagine.isNull());

  QImage rosso(40, 20, QImage::Format_RGB32);
  rosso.fill(Qt::red);
  ASSERT_TRUE(rosso.save(Percorso(QStringLiteral("rosso.jpg"))));
  ASSERT_EQ(LeggiImmagineLogo(Percorso(QStringLiteral("rosso.jpg")), immagine), QString());
  EXPECT_EQ(SalvaLogo(NomeLogoIntestazione, immagine), QString());
  QImage blu(30, 30, QImage::Format_RGB32);
  blu.fill(Qt::blue);
  // The second save moves the first logo aside. The sizes tell them apart: 30 x 30 is the current
  // file and 40 x 20 the copy. The first picture came from a JPG, but what is stored is a BMP.
  EXPECT_EQ(SalvaLogo(NomeLogoIntestazione, blu), QString());
  const QString cartella = DirDati + QStringLiteral("/Archivi/");
  EXPECT_EQ(QImageReader(cartella + QStringLiteral("Logo1.bmp")).format(), "bmp");
  EXPECT_EQ(QImage(cartella + QStringLiteral("Logo1.bmp")).size(), QSize(30, 30));
  EXPECT_EQ(QImage(cartella + QStringLiteral("Logo1sav.bmp")).size(), QSize(40, 20));
}

// --- The window, as a person uses it.

TEST_F(DatiAziendaFileTest, FinestraRestaApertaConDatiFiscaliErratiEPoiSalva) {
  // Counts the runs of the handler. The expectations inside it would go unnoticed if the window
  // never opened, so the count is checked after the call.
  int tentativi = 0;
  // The handler works on this test's variables by reference, which holds because the window is
  // opened and closed within ApriFinestraDatiUtente below.
  porta().gestori[QStringLiteral("TFormSysAzi")] = [&](QDialog& f) {
    test::Scrivi(f, QStringLiteral("Edit_Riga1"), QStringLiteral("Studio Beta"));
    test::Scrivi(f, QStringLiteral("Ed_Piva2"), PivaErrata);
    test::Clicca(f, QStringLiteral("BitBtn1"));
    ++tentativi;
    // After the refused "OK" the result is still 0 and the window still takes input, so the same
    // handler can correct the number and confirm again.
    EXPECT_EQ(f.result(), 0);
    test::Scrivi(f, QStringLiteral("Ed_Piva2"), PivaValida);
    test::Controllo<QComboBox>(f, QStringLiteral("Cb_RegFis2"))->setCurrentIndex(18);
    test::Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
  };
  ApriFinestraDatiUtente(0, 0);
  EXPECT_EQ(tentativi, 1);
  EXPECT_TRUE(DatiUtenteVariati);
  // Guards the access to the first message on the next line.
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QLatin1String("Dati Fiscali errati")));
  // What a later start reads.
  AzzeraStatoIdentitaAzienda();
  // The globals were cleared just before, so the values checked next are those the second "OK"
  // wrote to the file. Choice 18 in the list must come back as RF19.
  LoadDatiAzienda();
  EXPECT_EQ(RigheIntestazioneDitta[0], QStringLiteral("Studio Beta"));
  EXPECT_EQ(DatiMittenteFE.IdCodice, PivaValida);
  EXPECT_EQ(CodiceRegimeFiscale(), QStringLiteral("RF19"));
}

TEST_F(DatiAziendaFileTest, ScritturaFallitaTieneApertaLaFinestraENonSiSalvaNulla) {
  RigheIntestazioneDitta[0] = QStringLiteral("Originale");
  ASSERT_TRUE(SaveDatiAzienda());
  porta().gestori[QStringLiteral("TFormSysAzi")] = [&](QDialog& f) {
    test::Scrivi(f, QStringLiteral("Edit_Riga1"), QString(4000, u'y'));
    {
      // The disk is full only for the click on "OK"; the click on "BitBtn2" after the block closes
      // the window under normal conditions.
      test::DiscoPieno pieno(200);
      test::Clicca(f, QStringLiteral("BitBtn1"));
    }
    EXPECT_EQ(f.result(), 0);
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriFinestraDatiUtente(0, 0);
  EXPECT_FALSE(DatiUtenteVariati);
  EXPECT_TRUE(porta().testiMostrati().join(QLatin1Char('\n')).contains(QLatin1String("Dati non salvati")));
  // The 4000 characters typed in the window must not remain in the globals when their save failed
  // and the window was then cancelled.
  EXPECT_EQ(RigheIntestazioneDitta[0], QStringLiteral("Originale"));
}

TEST_F(DatiAziendaFileTest, SoloMittenteMostraSoloLaFatturaElettronica) {
  porta().gestori[QStringLiteral("TFormSysAzi")] = [&](QDialog& f) {
    // The cast relies on the handler's key: it is called for the window registered as TFormSysAzi.
    auto& finestra = static_cast<TFormSysAzi&>(f);
    EXPECT_EQ(finestra.PageControl1->count(), 1);
    EXPECT_EQ(finestra.PageControl1->tabText(0), QStringLiteral("Fattura Elettronica"));
    // Empty address and REA data: shown as "Vuoto" and "Non in Liquidazione".
    EXPECT_EQ(finestra.Cb_SocRea2->currentIndex(), 2);
    EXPECT_EQ(finestra.Cb_LiqRea2->currentIndex(), 1);
    EXPECT_EQ(test::Controllo<QLineEdit>(f, QStringLiteral("Ed_IT2"))->text(), QStringLiteral("IT"));
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriFinestraDatiUtente(0, 1);
  EXPECT_FALSE(DatiUtenteVariati);
}

// "Incolla" takes the clipboard's picture as the logo, stored only with "OK"; a clipboard
// without a picture is an error. The conservation notice counts as read whichever button
// closed the window, and is not asked again once read.
TEST_F(DatiAziendaFileTest, IncollaLogoDagliAppuntiEInformativaConservazione) {
  const QString logo = DirDati + QStringLiteral("/Archivi/Logo1.bmp");
  ConservazioneLettaOk = false;
  InvioSdiPortaleOk = false;
  // The two flags go to disk as off, because each round below reloads them and the first opening
  // must find the notice unread.
  ASSERT_TRUE(SaveUltima());
  QImage rosso(30, 20, QImage::Format_RGB32);
  rosso.fill(Qt::red);
  // The order of the rounds matters: the first reads the notice and cancels, the second finds it
  // hidden and confirms.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    // The messages of the first round must not count for the second.
    porta().messaggi.clear();
    porta().gestori[QStringLiteral("TFormSysAzi")] = [&](QDialog& f) {
      auto* conservazione = test::Controllo<QCheckBox>(f, QStringLiteral("CheckBox_Cons"));
      EXPECT_EQ(conservazione->isHidden(), ok);  // read in the first opening
      if (!ok) {
        // Text alone on the clipboard must give the error and leave the window open, so that the
        // picture can be pasted right after.
        QGuiApplication::clipboard()->setText(QStringLiteral("solo testo"));
        test::Clicca(f, QStringLiteral("JvXPButton7"));
        EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
            QStringLiteral("L’immagine contenuta negli appunti non è compatibile")));
      }
      QGuiApplication::clipboard()->setImage(rosso);
      test::Clicca(f, QStringLiteral("JvXPButton7"));
      if (!ok) conservazione->setChecked(true);
      test::Clicca(f, ok ? QStringLiteral("BitBtn1") : QStringLiteral("BitBtn2"));
    };
    ApriFinestraDatiUtente(0, 0);
    // The picture was pasted in both rounds, but the file may exist only after the round closed
    // with "OK".
    EXPECT_EQ(QFileInfo::exists(logo), ok);
    // Reads the flag back from disk, which shows that it was stored even though the first round
    // was cancelled.
    RicaricaUltima();
    EXPECT_TRUE(ConservazioneLettaOk);
  }
  EXPECT_EQ(QImage(logo).size(), QSize(30, 20));
  EXPECT_EQ(QImage(logo).pixelColor(5, 5), QColor(Qt::red));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// The company window's help panel: its switch is the settings windows' one, kept for the
// run; while it is on, showing a page loads the page's info text (611 for the sender data).
TEST_F(DatiAziendaFileTest, PannelloHelpCondivisoConIDatiDiSistema) {
  // The help page is written here as a real RTF file at the path the window will look for, so the
  // test does not depend on installed help texts.
  QTextDocument info;
  info.setPlainText(QStringLiteral("Dati del mittente della fattura elettronica"));
  const QString file = PercorsoHelpRtf(QStringLiteral("FormDatSys"), 611);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
  ASSERT_TRUE(platform::SalvaFileRtf(file, info));
  porta().gestori[QStringLiteral("TFormSysAzi")] = [&](QDialog& f) {
    auto& finestra = static_cast<TFormSysAzi&>(f);
    EXPECT_TRUE(finestra.RichEdit1->isHidden());
    test::Clicca(f, QStringLiteral("CheckBox27"));
    EXPECT_FALSE(finestra.RichEdit1->isHidden());
    // The panel is switched on before the page changes, as it is the showing of a page that loads
    // its text.
    finestra.PageControl1->setCurrentWidget(finestra.TabSheet3_FtPA);
    EXPECT_TRUE(finestra.RichEdit1->toPlainText().contains(QStringLiteral("Dati del mittente")))
        << finestra.RichEdit1->toPlainText().toStdString();
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };
  ApriFinestraDatiUtente(0, 0);
  // The switch outlives the window, although it was closed with "BitBtn2".
  EXPECT_TRUE(HelpDatiSistemaVisibileOk);
}

}  // namespace
}  // namespace qo
