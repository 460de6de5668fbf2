#include "document_lines/saving/document_save.h"

#include "documents/lines/editing_fixture.h"
#include "document_lines/editor/save_other_type_window.h"
#include "documents/store/texts/type_names.h"
#include "platform/radio_group.h"
#include "support/ui_helpers.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace qo {
namespace {

using test::EditorDocumentiTest;
using test::PassoDettaglio;

class SalvataggioTest : public EditorDocumentiTest {
 protected:
  // Document numero of the type saved once with the rows given, through the editor.
  void CreaDocumento(int tipo, std::vector<QString> codici) {
    PassoDettaglio passo{10, [codici] {
                           for (const QString& c : codici) AggiungiRiga(c, 1, 10)();
                         }};
    dettaglio.push_back(passo);
    ApriGestioneDocumento(tipo, 3, 0, false, false, false, true, true, false, false);
    dettaglio.clear();
    finestre.clear();
    mostreDettaglio = 0;
    ImpostaBufferLog(2, QString());
  }
  // Opens an existing document for changes.
  void ApriDocumento(int tipo, int numero) {
    numeroScelto = numero;
    ApriGestioneDocumento(tipo, 3, 0, true, false, false, true, false, false, false);
  }
  static void ScriviUltimoNumero(int tipo, int serie, int numero) {
    TipoDocAttivo = tipo;
    ImpostaBollettario(serie);
    ASSERT_TRUE(platform::SalvaRigheTesto(NomeFileDoc(QStringLiteral("NID"), false),
                                          {QString::number(numero)}));
  }

  QStringList righeAlRitorno;
  bool modificatoAlRitorno = false;
};

// A save that the store refuses (five VAT rates) keeps the document as it was edited: no
// number is taken, nothing is logged or output, and the rows editor comes back; once the
// rows are put right the document saves.
TEST_F(SalvataggioTest, SalvataggioRifiutatoTornaAlDettaglioSenzaPerdereNulla) {
  dettaglio = {{30,
                [] {
                  for (double iva : {4.0, 5.0, 10.0, 21.0, 22.0})
                    AggiungiRiga(QStringLiteral("I%1").arg(iva), 1, 10, iva)();
                }},
               {10, [this] {
                  // Back in the editor: the five rows are still there and still changed.
                  righeAlRitorno = CodiciGriglia();
                  modificatoAlRitorno = DettaglioModificato;
                  TogliUltimaRiga();
                }}};
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);

  EXPECT_EQ(mostreDettaglio, 2);
  EXPECT_EQ(righeAlRitorno.size(), 5);
  EXPECT_TRUE(modificatoAlRitorno);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().testiMostrati().front().contains(QStringLiteral("aliquote IVA")));
  EXPECT_TRUE(uscite.empty());
  EXPECT_EQ(LeggiBufferLog(2).count(QStringLiteral("Ins.")), 1);
  EXPECT_EQ(UltimoNumero(TipoDocFattura), QStringLiteral("1"));
  ASSERT_TRUE(Leggi(TipoDocFattura, 1));
  EXPECT_EQ(CodiciRighe().size(), 4);
}

// A copy as a new document that the store refuses (five VAT rates) comes back to the rows
// with no variant pending: the next save writes the document itself, under its own number.
TEST_F(SalvataggioTest, VarianteRifiutataNonRestaInSospeso) {
  CreaDocumento(TipoDocFattura, {QStringLiteral("A1")});
  int varianteAlRitorno = -1;
  dettaglio = {{30,
                [] {
                  for (double iva : {4.0, 5.0, 10.0, 21.0})
                    AggiungiRiga(QStringLiteral("I%1").arg(iva), 1, 10, iva)();
                  VarianteSalvataggio = 1;
                }},
               {10, [&] {
                  varianteAlRitorno = VarianteSalvataggio;
                  TogliUltimaRiga();
                }}};
  porta().Rispondi(1);
  ApriDocumento(TipoDocFattura, 1);

  EXPECT_EQ(varianteAlRitorno, 0);
  EXPECT_EQ(EsitoSalvataggio, 1);
  ASSERT_TRUE(Leggi(TipoDocFattura, 1));
  EXPECT_EQ(CodiciRighe().size(), 4);
  EXPECT_FALSE(Leggi(TipoDocFattura, 2));
}

TEST_F(SalvataggioTest, NuovoDocumentoComeCopiaConfermataONo) {
  CreaDocumento(TipoDocFattura, {QStringLiteral("A1")});
  // Answered yes: a copy under the next number, the source as it was; the copy opens next.
  dettaglio = {{10, [] {
                  AggiungiRiga(QStringLiteral("A2"), 1, 10)();
                  VarianteSalvataggio = 1;
                }}};
  porta().Rispondi(1);
  ApriDocumento(TipoDocFattura, 1);
  EXPECT_EQ(mostreDettaglio, 2);  // the copy was opened
  EXPECT_TRUE(LeggiBufferLog(2).contains(QStringLiteral("Salva come Nuovo doc.")));
  ASSERT_TRUE(Leggi(TipoDocFattura, 1));
  EXPECT_EQ(CodiciRighe(), QStringList{QStringLiteral("A1")});
  ASSERT_TRUE(Leggi(TipoDocFattura, 2));
  EXPECT_EQ(CodiciRighe(), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
  EXPECT_EQ(EsitoSalvataggio, 2);

  // Answered no: the document itself is saved.
  ImpostaBufferLog(2, QString());
  dettaglio = {{10, [] {
                  AggiungiRiga(QStringLiteral("A3"), 1, 10)();
                  VarianteSalvataggio = 1;
                }}};
  porta().Rispondi(2);
  ApriDocumento(TipoDocFattura, 1);
  EXPECT_TRUE(LeggiBufferLog(2).contains(QStringLiteral("Mod.")));
  ASSERT_TRUE(Leggi(TipoDocFattura, 1));
  EXPECT_EQ(CodiciRighe(), (QStringList{QStringLiteral("A1"), QStringLiteral("A3")}));
  EXPECT_FALSE(Leggi(TipoDocFattura, 3));
  EXPECT_EQ(EsitoSalvataggio, 1);
}

// A copy whose number is held by a live document (the last-number file behind, or another
// workstation took it) is saved under the next free number, the person told, the other
// document left as it was; the editor opens the copy as written.
TEST_F(SalvataggioTest, CopiaSuNumeroOccupatoPrendeIlPrimoLibero) {
  CreaDocumento(TipoDocFattura, {QStringLiteral("A1")});  // 1
  CreaDocumento(TipoDocFattura, {QStringLiteral("B1")});  // 2
  ScriviUltimoNumero(TipoDocFattura, 0, 1);
  int numeroAperto = 0;
  QStringList righeAperte;
  dettaglio = {{10,
                [] {
                  AggiungiRiga(QStringLiteral("A2"), 1, 10)();
                  VarianteSalvataggio = 1;
                }},
               {-10, [&] {
                  numeroAperto = NumDocAttivo;
                  righeAperte = CodiciGriglia();
                }}};
  porta().Rispondi(1);
  ApriDocumento(TipoDocFattura, 1);

  ASSERT_TRUE(Leggi(TipoDocFattura, 2));
  EXPECT_EQ(CodiciRighe(), QStringList{QStringLiteral("B1")});
  ASSERT_TRUE(Leggi(TipoDocFattura, 3));
  EXPECT_EQ(CodiciRighe(), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(QStringLiteral(
      "Documento esistente. E' stato modificato il numero del nuovo documento da 2 a 3")))
      << porta().testiMostrati().join('\n').toStdString();
  EXPECT_EQ(numeroAperto, 3);
  EXPECT_EQ(righeAperte, (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
  EXPECT_EQ(UltimoNumero(TipoDocFattura), QStringLiteral("3"));
}

// A duplicate on another series keeps the source's number when that series' next number is
// not above it, and asks otherwise.
TEST_F(SalvataggioTest, DuplicatoSuAltroBollettarioStessoNumero) {
  for (int& n : NumBollettari) n = 2;
  CreaArchivioVuoto(TipoDocFattura, 1);
  FinestreEditor().BollettarioSalvataggio = [] {
    ImpostaBollettario(1);
    return true;
  };
  ScriviUltimoNumero(TipoDocFattura, 0, 2);
  CreaDocumento(TipoDocFattura, {QStringLiteral("A1")});  // number 3
  const auto duplica = [this](int variante) {
    dettaglio = {{10, [variante] { VarianteSalvataggio = variante; }}};
    ApriDocumento(TipoDocFattura, 3);
  };
  duplica(4);
  ASSERT_TRUE(Leggi(TipoDocFattura, 3, 1));
  EXPECT_EQ(CodiciRighe(), QStringList{QStringLiteral("A1")});
  EXPECT_TRUE(porta().risposte.empty());

  // Series B now ahead of the source: the person chooses the number.
  ScriviUltimoNumero(TipoDocFattura, 1, 5);
  porta().Rispondi(2);
  duplica(4);
  EXPECT_TRUE(Leggi(TipoDocFattura, 6, 1));
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral(
      "Confermi salvataggio sul progressivo precedente 3 invece del nuovo progressivo 6")));
  porta().Rispondi(1);
  duplica(5);
  EXPECT_TRUE(Leggi(TipoDocFattura, 3, 1));
  EXPECT_TRUE(LeggiBufferLog(2).contains(QStringLiteral("Salva su altro bollettario (Tp=5)")));
}

// Saving into another type gives the target the next number of its own series, for every
// pair of types the window offers; a copy to the other side carries the party marker.
struct CoppiaTipi {
  int origine;
  int destinazione;
};

class AltroTipoTest : public SalvataggioTest, public ::testing::WithParamInterface<CoppiaTipi> {};

TEST_P(AltroTipoTest, CopiaConIlProssimoNumeroDelTipo) {
  const CoppiaTipi c = GetParam();
  ScriviUltimoNumero(c.destinazione, 0, 4);
  CreaDocumento(c.origine, {QStringLiteral("A1")});
  porta().gestori[QStringLiteral("TFormExpDoc")] = [c](QDialog& finestra) {
    auto* tipi =
        test::Controllo<platform::GruppoRadio>(finestra, QStringLiteral("RadioGroup_Tipo"));
    tipi->Pulsante(c.destinazione - 1)->click();
    test::Clicca(finestra, QStringLiteral("BitBtn_OK"));
  };
  dettaglio = {{10, [] { VarianteSalvataggio = 3; }}};
  ApriDocumento(c.origine, 1);

  EXPECT_EQ(mostreDettaglio, 2);  // the copy opened after the save
  ASSERT_TRUE(Leggi(c.destinazione, 5));
  EXPECT_EQ(CodiciRighe(), QStringList{QStringLiteral("A1")});
  EXPECT_EQ(UltimoNumero(c.destinazione), QStringLiteral("5"));
  const bool altroLato = TipoDocVendita(c.origine) != TipoDocVendita(c.destinazione);
  ASSERT_TRUE(Leggi(c.destinazione, 5));
  if (altroLato) {
    EXPECT_EQ(TestataDocAttiva.REC.NOMECLIFATT, 9999993);
    EXPECT_EQ(ChiaveDocAttiva.REC.NOMECLIFATT, 9999993);
    EXPECT_TRUE(
        TestataDocAttiva.REC.DestFattNom1.startsWith(QStringLiteral("N.B. >>> sostituire >>> ")));
    EXPECT_TRUE(porta().testiMostrati().contains(
        QStringLiteral("Ricordarsi di sostituire il ") +
        (TipoDocVendita(c.destinazione) ? QStringLiteral("Cliente") : QStringLiteral("Fornitore")) +
        QStringLiteral(" nel documento creato")));
  } else {
    EXPECT_EQ(TestataDocAttiva.REC.NOMECLIFATT, 1);
  }
  EXPECT_TRUE(LeggiBufferLog(2).contains(QStringLiteral("Esporta doc.")));
  // The source stays as it was.
  ASSERT_TRUE(Leggi(c.origine, 1));
  EXPECT_EQ(CodiciRighe(), QStringList{QStringLiteral("A1")});
}

std::vector<CoppiaTipi> TutteLeCoppie() {
  std::vector<CoppiaTipi> coppie;
  for (int o = 1; o <= 7; ++o)
    for (int d = 1; d <= 7; ++d)
      if (o != d) coppie.push_back({o, d});
  return coppie;
}

INSTANTIATE_TEST_SUITE_P(Coppie, AltroTipoTest, ::testing::ValuesIn(TutteLeCoppie()),
                         [](const ::testing::TestParamInfo<CoppiaTipi>& info) {
                           return "da" + std::to_string(info.param.origine) + "a" +
                                  std::to_string(info.param.destinazione);
                         });

// Every save path of the editor, one after another on one data folder, leaves the same bytes
// in every file of the folder as the attested run recorded (a table of file names and SHA-256
// sums under tests/fixtures): a plain save of a new document and of a changed one, a
// variant whose series choice is cancelled, a copy as a new document, a copy on another
// series, a duplicate with the same number, a copy into a type of the other side, a save the
// store refused and then made, "Salva e continua".
class ByteSalvataggiTest : public SalvataggioTest {
 protected:
  void SetUp() override {
    SalvataggioTest::SetUp();
    ImpostaOrologioPc([] { return QDateTime(QDate(2024, 5, 3), QTime(10, 20, 30)); });
  }
  void TearDown() override {
    ImpostaOrologioPc({});
    SalvataggioTest::TearDown();
  }
  // Name and SHA-256 of every file of the document stores (the company's digits of the name
  // left out: they follow the temporary folder).
  static QStringList SommeFile() {
    static const QRegularExpression archivioDoc(
        QStringLiteral("^(FT|DT|OC|PR|FF|DF|OF)_(\\d\\d[A-L])\\d*(\\..*)$"));
    QStringList righe;
    QDirIterator it(DirArchivi, QDir::Files);
    while (it.hasNext()) {
      const QString percorso = it.next();
      const QRegularExpressionMatch m = archivioDoc.match(it.fileName());
      if (!m.hasMatch()) continue;
      const QString nome = m.captured(1) + QLatin1Char('_') + m.captured(2) + m.captured(3);
      QFile f(percorso);
      if (!f.open(QIODevice::ReadOnly)) {
        righe << nome + QStringLiteral(" ?");
        continue;
      }
      righe << nome + QLatin1Char(' ') +
                   QString::fromLatin1(
                       QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
    }
    righe.sort();
    return righe;
  }
};

TEST_F(ByteSalvataggiTest, OgniPercorsoDiSalvataggioScriveGliStessiByte) {
  NumBollettari[SlotTipoBollettario(TipoDocFattura)] = 2;
  CreaArchivioVuoto(TipoDocFattura, 1);
  ImpostaBollettario(0);
  int serieScelta = 1;
  bool serieConfermata = true;
  FinestreEditor().BollettarioSalvataggio = [&] {
    if (!serieConfermata) return false;
    ImpostaBollettario(serieScelta);
    return true;
  };
  const auto modifica = [this](int numero, int variante, const QString& codice) {
    dettaglio = {{10, [variante, codice] {
                    AggiungiRiga(codice, 2, 12.5)();
                    VarianteSalvataggio = variante;
                  }}};
    ApriDocumento(TipoDocFattura, numero);
    dettaglio.clear();
  };
  // A plain save of a new document, then of a change.
  CreaDocumento(TipoDocFattura, {QStringLiteral("A1"), QStringLiteral("A2")});  // 1
  modifica(1, 0, QStringLiteral("A3"));
  // A copy on series B whose series choice is cancelled: the source itself is saved.
  serieConfermata = false;
  modifica(1, 2, QStringLiteral("A4"));
  serieConfermata = true;
  // A copy as a new document (2), a copy on series B (B1), a duplicate with the same number
  // on series B (B2), a grouped duplicate that does not keep the source's number (B3).
  porta().Rispondi(1);
  modifica(1, 1, QStringLiteral("A5"));
  modifica(2, 2, QStringLiteral("A6"));
  modifica(2, 4, QStringLiteral("A7"));
  porta().Rispondi(2);
  modifica(1, 5, QStringLiteral("A8"));
  // A copy into a purchase delivery note: the party marker.
  porta().gestori[QStringLiteral("TFormExpDoc")] = [](QDialog& finestra) {
    auto* tipi =
        test::Controllo<platform::GruppoRadio>(finestra, QStringLiteral("RadioGroup_Tipo"));
    tipi->Pulsante(TipoDocDdtAcquisto - 1)->click();
    test::Clicca(finestra, QStringLiteral("BitBtn_OK"));
  };
  modifica(1, 3, QStringLiteral("A9"));
  // A save refused (five VAT rates), then made; "Salva e continua".
  dettaglio = {{10,
                [] {
                  for (double iva : {4.0, 5.0, 10.0, 21.0})
                    AggiungiRiga(QStringLiteral("I%1").arg(iva), 1, 10, iva)();
                }},
               {10, [] { TogliUltimaRiga(); }}};
  ApriDocumento(TipoDocFattura, 2);
  dettaglio = {{10,
                [] {
                  AggiungiRiga(QStringLiteral("C1"), 1, 5)();
                  PassoRipresa = 3;
                }},
               {10, AggiungiRiga(QStringLiteral("C2"), 1, 7)}};
  ApriDocumento(TipoDocFattura, 1);
  porta().gestori.clear();

  const QStringList somme = SommeFile();
  const QString attese =
      test::PercorsoFixture(QStringLiteral("documents/percorsi_salvataggio.txt"));
  if (qEnvironmentVariableIsSet("QO_SCRIVI_ATTESI")) {
    QFile f(attese);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(somme.join(QLatin1Char('\n')).toUtf8() + '\n');
  }
  QFile f(attese);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList previste =
      QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_EQ(somme.join(QLatin1Char('\n')).toStdString(),
            previste.join(QLatin1Char('\n')).toStdString());
}

TEST(TestoVarianteSalvataggio, TestiDelLog) {
  EXPECT_EQ(TestoVarianteSalvataggio(1), QStringLiteral("Salva come Nuovo doc."));
  EXPECT_EQ(TestoVarianteSalvataggio(2), QStringLiteral("Salva su altro bollettario (Tp=2)"));
  EXPECT_EQ(TestoVarianteSalvataggio(3), QStringLiteral("Esporta doc."));
  EXPECT_EQ(TestoVarianteSalvataggio(0), QString());
}

}  // namespace
}  // namespace qo
