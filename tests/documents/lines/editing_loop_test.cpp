#include "document_lines/saving/editing_loop.h"

#include "document_header/einvoice_editor_record.h"
#include "document_header/number_chooser.h"
#include "document_output/document_output.h"
#include "documents/lines/editing_fixture.h"
#include "documents/store/document_lists.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/document_einvoice.h"

#include "support/ui_helpers.h"

#include <QDateEdit>
#include <QSpinBox>

namespace qo {
namespace {

using test::EditorDocumentiTest;
using test::PassoDettaglio;

// One path through the windows by their close codes, and what the store holds after it.
struct PercorsoCiclo {
  const char* nome;
  bool testataPrima;           // the type opens new documents on the header
  std::vector<int> testata;    // the header editor's codes, in order
  std::vector<int> dettaglio;  // the rows editor's codes, in order (the first adds a row)
  std::vector<int> datiFE;     // the e-invoice window's codes
  std::vector<int> risposte;   // answers to the questions asked (1 Si, 2 No)
  QString finestre;            // the windows shown, in order
  bool salvato;
  int azioneUscita;  // the output window's action after the save (0 none)
};

class PercorsiCicloTest : public EditorDocumentiTest,
                          public ::testing::WithParamInterface<PercorsoCiclo> {};

TEST_P(PercorsiCicloTest, ChiusureGuidanoIlCiclo) {
  const PercorsoCiclo& p = GetParam();
  TestataPrimaInInserimento = p.testataPrima;
  for (int c : p.testata) testata.push_back(c);
  bool prima = true;
  for (int c : p.dettaglio) {
    PassoDettaglio passo{c, {}};
    if (prima) passo.azione = AggiungiRiga(QStringLiteral("A1"), 2, 10);
    prima = false;
    dettaglio.push_back(passo);
  }
  for (int c : p.datiFE) datiFE.push_back(c);
  for (int r : p.risposte) porta().Rispondi(r);
  // Saved with the type's own defaults so that the header-first choice of the case holds.
  TipoDocAttivo = TipoDocFattura;
  const bool testataPrima = p.testataPrima;
  CaricaParamDocCorrente();
  TestataPrimaInInserimento = testataPrima;
  SalvaParamDoc(NomeFileSysDoc(TipoDocFattura));

  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);

  EXPECT_EQ(finestre.join(QString()), p.finestre);
  EXPECT_TRUE(porta().risposte.empty());
  EXPECT_EQ(Leggi(TipoDocFattura, 1), p.salvato);
  if (p.salvato) {
    EXPECT_EQ(CodiciRighe(), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(UltimoNumero(TipoDocFattura), QStringLiteral("1"));
    EXPECT_TRUE(LeggiBufferLog(2).contains(QStringLiteral("Ins.")));
  } else {
    EXPECT_FALSE(LeggiBufferLog(2).contains(QStringLiteral("Ins.")));
  }
  EXPECT_EQ(DocSalvato, p.salvato);
  if (p.azioneUscita > 0) {
    ASSERT_EQ(uscite.size(), 1u);
    EXPECT_EQ(uscite[0].tipo, TipoDocFattura);
    EXPECT_EQ(uscite[0].numero, 1);
    EXPECT_EQ(uscite[0].azione, p.azioneUscita);
    // The output is handed the document just saved: its year and its series.
    EXPECT_EQ(uscite[0].anno, 2024);
    EXPECT_EQ(uscite[0].serie, 0);
  } else {
    EXPECT_TRUE(uscite.empty());
  }
  // The caller's context comes back.
  EXPECT_EQ(AnnoDocAttivo, 2024);
}

INSTANTIATE_TEST_SUITE_P(
    Chiusure, PercorsiCicloTest,
    ::testing::Values(
        PercorsoCiclo{"SalvaDalDettaglio", false, {}, {10}, {}, {}, "ND", true, 0},
        PercorsoCiclo{"AnnullaConModificheSiSalva", false, {}, {-10}, {}, {1}, "ND", true, 0},
        PercorsoCiclo{
            "AnnullaConModificheNoLasciaLoStore", false, {}, {-10}, {}, {2}, "ND", false, 0},
        PercorsoCiclo{"TestataPrimaPoiDettaglio", true, {2}, {10}, {}, {}, "NTD", true, 0},
        PercorsoCiclo{
            "DalDettaglioAllaTestataEIndietro", false, {2}, {-2, 10}, {}, {}, "NDTD", true, 0},
        PercorsoCiclo{"SalvaDallaTestata", false, {10}, {-2}, {}, {}, "NDT", true, 0},
        PercorsoCiclo{"SalvaEStampa", false, {}, {30}, {}, {}, "ND", true, 1},
        PercorsoCiclo{"DatiFEPoiFirma", false, {}, {1}, {40}, {}, "NDEFirma", true, 0},
        // From the e-invoice data, -2 goes to the other window: the header.
        PercorsoCiclo{
            "DatiFEPoiTestataPoiDettaglio", false, {2}, {1, 10}, {-2}, {}, "NDETD", true, 0},
        PercorsoCiclo{"AnnullaDallaTestataSenzaRighe", true, {-10}, {}, {}, {}, "NT", false, 0}),
    [](const ::testing::TestParamInfo<PercorsoCiclo>& info) {
      return std::string(info.param.nome);
    });

TEST_F(EditorDocumentiTest, FatturaElettronicaInviataOStampataInPec) {
  datiFE = {40};
  dettaglio = {{1, AggiungiRiga(QStringLiteral("A1"), 1, 5)}};
  TipoInvioDocXml = true;
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  EXPECT_EQ(finestre.join(QString()), QStringLiteral("NTDEInvio"));

  // With posting during certified mail the output window sends it.
  finestre.clear();
  datiFE = {40};
  dettaglio = {{1, AggiungiRiga(QStringLiteral("A2"), 1, 5)}};
  TipoDocAttivo = TipoDocFattura;
  CaricaParamDocCorrente();
  ContabilizzaInPec = true;
  SalvaParamDoc(NomeFileSysDoc(TipoDocFattura));
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  ASSERT_EQ(uscite.size(), 1u);
  EXPECT_EQ(uscite[0].azione, 3);
  EXPECT_EQ(uscite[0].numero, 2);
}

// Leaving an unchanged or locked document asks nothing and writes nothing.
TEST_F(EditorDocumentiTest, UscitaSenzaModificheNonChiede) {
  dettaglio = {{-10, {}}};
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
  EXPECT_FALSE(Leggi(TipoDocFattura, 1));
}

TEST_F(EditorDocumentiTest, NumeroAnnullatoOIntestatarioMancanteNonScrivonoNulla) {
  sceltaNumeroConfermata = false;
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  EXPECT_EQ(mostreDettaglio, 0);
  sceltaNumeroConfermata = true;
  intestatarioScelto = false;
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  EXPECT_EQ(mostreDettaglio, 0);
  EXPECT_FALSE(Leggi(TipoDocFattura, 1));
}

// "Salva e continua" saves and shows the rows again: the document is no longer new, so its
// next save is logged as a change.
TEST_F(EditorDocumentiTest, SalvaEContinuaRiapreIlDettaglioComeModifica) {
  dettaglio = {{10,
                [] {
                  AggiungiRiga(QStringLiteral("A1"), 1, 5)();
                  PassoRipresa = 3;
                }},
               {10, AggiungiRiga(QStringLiteral("A2"), 1, 7)}};
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  EXPECT_EQ(mostreDettaglio, 2);
  const QString log = LeggiBufferLog(2);
  EXPECT_EQ(log.count(QStringLiteral("Ins.")), 1);
  EXPECT_EQ(log.count(QStringLiteral("Mod.")), 1);
  ASSERT_TRUE(Leggi(TipoDocFattura, 1));
  EXPECT_EQ(CodiciRighe(), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
}

// A succession with the same party: the number chooser comes back with the next number, and
// the new document takes the previous one's date and party.
TEST_F(EditorDocumentiTest, InserimentiInSuccessioneStessoIntestatario) {
  // The succession stays ticked until the person cancels the chooser (the third time).
  FinestreEditor().SceltaNumero = [this](bool, bool, bool, const QString&, int) {
    finestre << QStringLiteral("N");
    ProssimoNumeroDoc();
    InserimentoInSuccessioneOk = true;
    StessoClienteOk = true;
    return NumDocAttivo <= 2;
  };
  FinestreEditor().Intestatario = [](RecArchivio* archivio, bool& nuovo, bool, bool) {
    if (ElementoStessoCliente == nullptr) ElementoStessoCliente = archivio->PE;
    nuovo = true;
    ChiaveDocAttiva.REC.NOMECLIFATT = ElementoStessoCliente->CodiceInt;
    TestataDocAttiva.REC.NOMECLIFATT = ElementoStessoCliente->CodiceInt;
    InizializzaTestataNuova(true);
    TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("Rossi Srl");
    return true;
  };
  dettaglio = {{10,
                [] {
                  AggiungiRiga(QStringLiteral("A1"), 1, 5)();
                  // A date of its own, typed in the header editor.
                  FinestraTestata().DateTimePicker1->setDate(QDate(2024, 5, 20));
                }},
               {10, AggiungiRiga(QStringLiteral("B1"), 1, 5)}};
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  EXPECT_EQ(finestre.join(QString()), QStringLiteral("NTDNTDN"));
  ASSERT_TRUE(Leggi(TipoDocFattura, 2));
  EXPECT_EQ(TestataDocAttiva.REC.DGG, 20);
  EXPECT_EQ(TestataDocAttiva.REC.NOMECLIFATT, 1);
  EXPECT_EQ(CodiciRighe(), QStringList{QStringLiteral("B1")});
  EXPECT_FALSE(InserimentoInSuccessioneOk);
}

// A purchase invoice opened from an imported e-invoice with posting asked is posted and saved
// without showing the rows editor.
TEST_F(EditorDocumentiTest, AcquistoContabilizzatoAllAperturaSiSalvaSubito) {
  TipoDocAttivo = TipoDocFatturaAcquisto;
  ImpostaBollettario(0);
  NumDocAttivo = 1;
  GestioneDocumento(TipoDocFatturaAcquisto, 3, 0, true, true, true, true, false, true);
  EXPECT_EQ(mostreDettaglio, 0);
  EXPECT_TRUE(Leggi(TipoDocFatturaAcquisto, 1));
}

// Whatever way the editor is left, the caller's current document (type, year, series, number)
// is current again; a copy made by a save variant is opened before that.
TEST_F(EditorDocumentiTest, IlDocumentoDelChiamanteTornaCorrente) {
  const auto chiamante = [] {
    TipoDocAttivo = TipoDocPreventivo;
    AnnoDocAttivo = 2024;
    ImpostaBollettario(1);
    NumDocAttivo = 77;
  };
  const auto controlla = [](const char* percorso) {
    EXPECT_EQ(TipoDocAttivo, TipoDocPreventivo) << percorso;
    EXPECT_EQ(AnnoDocAttivo, 2024) << percorso;
    EXPECT_EQ(BollettarioCorrente(), 1) << percorso;
    EXPECT_EQ(NumDocAttivo, 77) << percorso;
  };
  const auto nuovo = [] {
    GestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false);
  };

  chiamante();
  sceltaNumeroConfermata = false;
  nuovo();
  controlla("scelta del numero annullata");
  sceltaNumeroConfermata = true;

  chiamante();
  intestatarioScelto = false;
  nuovo();
  controlla("intestatario non scelto");
  intestatarioScelto = true;

  chiamante();
  dettaglio = {{-10, {}}};
  nuovo();
  controlla("uscita senza modifiche");

  chiamante();
  dettaglio = {{10, AggiungiRiga(QStringLiteral("A1"), 1, 5)}};
  nuovo();
  controlla("salvato");
  ASSERT_TRUE(Leggi(TipoDocFattura, 1));

  // A copy as a new document: it opens next, as the store wrote it.
  int numeroAperto = 0;
  QStringList righeAperte;
  dettaglio = {{10,
                [] {
                  AggiungiRiga(QStringLiteral("A2"), 1, 5)();
                  VarianteSalvataggio = 1;
                }},
               {-10, [&] {
                  numeroAperto = NumDocAttivo;
                  righeAperte = CodiciGriglia();
                }}};
  porta().Rispondi(1);
  numeroScelto = 1;
  chiamante();
  GestioneDocumento(TipoDocFattura, 3, 0, true, false, false, true, false, false);
  controlla("copia salvata e aperta");
  EXPECT_EQ(numeroAperto, 2);
  EXPECT_EQ(righeAperte, (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
}

TEST(ImpostaAnnoData, VentinoveFebbraioRestaNegliAnniBisestili) {
  struct Caso {
    int annoDoc;
    int giorno, mese, anno;
    int giornoAtteso;
    int annoAtteso;
  };
  for (const Caso& c : {Caso{2024, 29, 2, 2023, 29, 2024}, Caso{2023, 29, 2, 2024, 28, 2023},
                        Caso{2025, 15, 3, 2024, 15, 2025}, Caso{2025, 29, 2, 0, 29, 0}}) {
    AnnoDocAttivo = c.annoDoc;
    int g = c.giorno, m = c.mese, a = c.anno;
    ImpostaAnnoData(g, m, a);
    EXPECT_EQ(g, c.giornoAtteso) << c.annoDoc << " " << c.anno;
    EXPECT_EQ(a, c.annoAtteso);
  }
}

TEST(PaginaHelpDocumento, PerTipoEModo) {
  EXPECT_EQ(PaginaHelpDocumento(1, false), QStringLiteral("vendite\\ins_fatture.html"));
  EXPECT_EQ(PaginaHelpDocumento(6, true), QStringLiteral("acquisti\\modifica_ddt_ac.html"));
  EXPECT_EQ(PaginaHelpDocumento(30, false), QStringLiteral("acquisti\\ins_ordine_forn.html"));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// A document whose rows point into another document's is not opened for changes: the person
// is told, and nothing of either document is written.
using test::EditorDocumentiTest;

TEST_F(EditorDocumentiTest, RigheCheRimandanoAdAltroDocumentoNonSiModificano) {
  dettaglio = {{10, AggiungiRiga(QStringLiteral("A1"), 1, 5)}};
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  dettaglio = {{10, AggiungiRiga(QStringLiteral("B1"), 1, 5)}};
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  // Document 2's key, on both sides, made to point at document 1's rows.
  TipoDocAttivo = TipoDocFattura;
  for (bool specchio : {false, true}) {
    platform::FileDati file;
    ASSERT_TRUE(file.Apri(NomeFileDoc(QStringLiteral("KEY"), specchio),
                          platform::FileDati::Modo::LetturaScrittura));
    FILEKEY_TESTFATT2f primo, secondo;
    ASSERT_TRUE(LeggiChiaveRec(file, 1, primo));
    ASSERT_TRUE(LeggiChiaveRec(file, 2, secondo));
    secondo.REC.NUMRECDETT3 = primo.REC.NUMRECDETT3;
    ASSERT_TRUE(ScriviChiaveRec(file, 2, secondo));
    file.Chiudi();
  }
  QByteArray prima;
  ASSERT_TRUE(platform::LeggiFileIntero(NomeFileDoc(QStringLiteral("DTT"), false), prima));
  mostreDettaglio = 0;
  porta().messaggi.clear();
  dettaglio = {{10, AggiungiRiga(QStringLiteral("C1"), 1, 5)}};
  numeroScelto = 2;
  ApriGestioneDocumento(TipoDocFattura, 3, 0, true, false, false, true, false, false, false);
  EXPECT_EQ(mostreDettaglio, 0);
  EXPECT_FALSE(porta().messaggi.empty());
  QByteArray dopo;
  ASSERT_TRUE(platform::LeggiFileIntero(NomeFileDoc(QStringLiteral("DTT"), false), dopo));
  EXPECT_EQ(dopo, prima);
  ASSERT_TRUE(Leggi(TipoDocFattura, 1));
  EXPECT_EQ(CodiciRighe(), QStringList{QStringLiteral("A1")});
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

using test::EditorDocumentiTest;

// The additional data of the header survive every save: the save takes them back from the
// header editor after emptying them.
TEST_F(EditorDocumentiTest, DatiAggiuntiviConservatiNelSalvataggio) {
  FinestreEditor().Intestatario = [](RecArchivio* archivio, bool& nuovo, bool, bool) {
    nuovo = ChiaveDocAttiva.REC.NOMECLIFATT <= 0;
    if (nuovo) {
      InizializzaTestataNuova(true);
      TestataDocAttiva.REC.DOMANDE3[2] = QStringLiteral("Porto");
      TestataDocAttiva.REC.RISPOSTE3[2] = QStringLiteral("Franco");
    }
    ChiaveDocAttiva.REC.NOMECLIFATT = 1;
    TestataDocAttiva.REC.NOMECLIFATT = 1;
    return true;
  };
  dettaglio = {{10, AggiungiRiga(QStringLiteral("A1"), 1, 5)}};
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  numeroScelto = 1;
  dettaglio = {{10, AggiungiRiga(QStringLiteral("A2"), 1, 5)}};
  ApriGestioneDocumento(TipoDocFattura, 3, 0, true, false, false, true, false, false, false);
  ASSERT_TRUE(Leggi(TipoDocFattura, 1));
  EXPECT_EQ(CodiciRighe().size(), 2);
  EXPECT_EQ(TestataDocAttiva.REC.DOMANDE3[2], QStringLiteral("Porto"));
  EXPECT_EQ(TestataDocAttiva.REC.RISPOSTE3[2], QStringLiteral("Franco"));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

using test::EditorDocumentiTest;
using test::PassoDettaglio;

// Each window step of the loop with the windows it reaches (the e-invoice window): none may
// leave the loop spinning on its step, and a command not built yet is named to the person once.
struct PassoNonCostruito {
  const char* nome;
  int passoIniziale;
  bool testataPrima;
  std::vector<int> testata;
  std::vector<int> dettaglio;  // the first showing adds a row
  std::vector<int> datiFE;     // scripted codes of the e-invoice window; empty: the real one
  bool invioPec;
  QString finestre;
  bool salvato;
  const char* comando;  // the command named in the message; empty: none is
};

class PassiNonCostruitiTest : public EditorDocumentiTest,
                              public ::testing::WithParamInterface<PassoNonCostruito> {};

TEST_P(PassiNonCostruitiTest, IlPassoFiniscePersonaAvvisataUnaVolta) {
  const PassoNonCostruito& p = GetParam();
  TipoDocAttivo = TipoDocFattura;
  CaricaParamDocCorrente();
  TestataPrimaInInserimento = p.testataPrima;
  SalvaParamDoc(NomeFileSysDoc(TipoDocFattura));
  for (int c : p.testata) testata.push_back(c);
  bool prima = true;
  for (int c : p.dettaglio) {
    PassoDettaglio passo{c, {}};
    if (prima) passo.azione = AggiungiRiga(QStringLiteral("A1"), 2, 10);
    prima = false;
    dettaglio.push_back(passo);
  }
  TipoInvioDocXml = p.invioPec;
  // The output routines as the program has them; the e-invoice window too unless the case
  // scripts it. A loop that spins on a step is stopped after a few calls so that it fails
  // rather than hangs.
  FinestreDocumento& f = FinestreEditor();
  int chiamateFE = 0;
  if (p.datiFE.empty()) {
    f.DatiFE = [this, &chiamateFE](int& passo) {
      finestre << QStringLiteral("E");
      if (++chiamateFE > 3) {
        passo = -10;
        return;
      }
      ApriDocXmlDaDocumento(DocumentoAttivo(), DatiFatturaElettronicaAttivi, passo);
    };
  } else {
    for (int c : p.datiFE) datiFE.push_back(c);
  }
  // The e-invoice window goes back to the document's detail.
  porta().gestori[QStringLiteral("FormDocXml")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("Button_Dett"));
  };
  f.UscitaSalvato = [](const Documento& doc, int operazione, int azione) {
    ApriStampaDocumentiAnno(doc.Tipo, doc.Anno, doc.Numero, operazione, nullptr, azione, &doc);
  };
  f.FirmaXml = [](int modo) { ApriFirmaInvioXml(DocumentoAttivo(), modo); };
  f.InvioXml = [] { return InviaXmlDoc(DocumentoAttivoInSerie()); };

  ApriGestioneDocumento(TipoDocFattura, p.passoIniziale, 0, false, false, false, true, true, false,
                        false);

  EXPECT_LE(chiamateFE, 1);
  EXPECT_EQ(finestre.join(QString()), p.finestre);
  EXPECT_EQ(Leggi(TipoDocFattura, 1), p.salvato);
  const QStringList attesi =
      *p.comando == '\0'
          ? QStringList()
          : QStringList{QStringLiteral("«") + QString::fromUtf8(p.comando) +
                        QStringLiteral("»: funzione non disponibile in questa versione.")};
  EXPECT_EQ(porta().testiMostrati(), attesi);
}

// "Salva e stampa" from the rows editor: the document is saved, then the output window opens
// on it, and the editor's loop ends when the window closes.
TEST_F(EditorDocumentiTest, SalvaEStampaApreLUscitaSulDocumentoSalvato) {
  TipoDocAttivo = TipoDocFattura;
  CaricaParamDocCorrente();
  TestataPrimaInInserimento = false;
  SalvaParamDoc(NomeFileSysDoc(TipoDocFattura));
  dettaglio.push_back({30, AggiungiRiga(QStringLiteral("A1"), 2, 10)});
  FinestreEditor().UscitaSalvato = [](const Documento& doc, int operazione, int azione) {
    ApriStampaDocumentiAnno(doc.Tipo, doc.Anno, doc.Numero, operazione, nullptr, azione, &doc);
  };
  int numeroMostrato = -1;
  porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& f) {
    finestre << QStringLiteral("U");
    numeroMostrato = test::Controllo<QSpinBox>(f, QStringLiteral("NumberBox4"))->value();
    test::Clicca(f, QStringLiteral("BitBtn2"));
  };

  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);

  EXPECT_EQ(finestre.join(QString()), QStringLiteral("NDU"));
  EXPECT_TRUE(Leggi(TipoDocFattura, 1));
  EXPECT_EQ(numeroMostrato, 1);
  EXPECT_TRUE(porta().testiMostrati().isEmpty()) << porta().testiMostrati().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Passi, PassiNonCostruitiTest,
    ::testing::Values(
        // From the rows editor the e-invoice window's "&Dettaglio" leads back to the rows.
        PassoNonCostruito{"DatiFEDalDettaglio", 3, false, {}, {1, 10}, {}, false, "NDED", true, ""},
        // From the header, on to the rows.
        PassoNonCostruito{"DatiFEDallaTestata", 3, true, {3}, {10}, {}, false, "NTED", true, ""}),
    [](const ::testing::TestParamInfo<PassoNonCostruito>& info) {
      return std::string(info.param.nome);
    });

}  // namespace
}  // namespace qo
