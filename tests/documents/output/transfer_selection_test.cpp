// The transfer selection grid beyond the ticks: its layout file and column order, the
// additional-data columns, the reversed list, the detail of the row under the cursor; the
// additional data of a destination taken from the counterpart, the placeholders of a
// duplicate's answers, and the refusal of a user limited to his own documents.

#include "document_output/transfer/transfer_selection_window.h"
#include "document_output/transfer/transfer_window.h"
#include "documents/output/transfer_fixture.h"
#include "documents/types/document_types.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/users/users.h"
#include "platform/grid.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QFile>

namespace qo::test {
namespace {

TEST(OrdineColonneTrasf, PosizioniDaTestoDellOrdine) {
  struct Caso {
    const char* nome;
    QString testo;
    int colonne;
    std::vector<int> ordine;
    std::vector<int> posizioni;
  };
  const Caso casi[] = {
      {"vuoto: ordine predefinito", QString(), 5, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
      {"permutato", QStringLiteral("3|1|2|4|"), 5, {0, 3, 1, 2, 4}, {0, 2, 3, 1, 4}},
      // A number beyond the column count puts that position back to its default column.
      {"colonna oltre il numero", QStringLiteral("20|2|3|4|"), 5, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
      // Two positions naming one column: the order is not used for the places.
      {"colonna ripetuta", QStringLiteral("2|2|3|4|"), 5, {0, 2, 2, 3, 4}, {0, 1, 2, 3, 4}},
      {"testo corto", QStringLiteral("2|1|"), 5, {0, 2, 1, 3, 4}, {0, 2, 1, 3, 4}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(OrdineColonneTrasf(c.testo, c.colonne), c.ordine);
    EXPECT_EQ(PosizioniColonneTrasf(c.testo, c.colonne), c.posizioni);
  }
}

class SelezioneTrasferimentoTest : public TrasferimentoTest {
 protected:
  // The delivery notes' type with one additional question "Commessa".
  void DomandaDdt(const QString& domanda, const QString& risposta) {
    ImpostaBollettario(TipoDocDdt, 0);
    CaricaParamDoc(TipoDocDdt, 0, NomeFileSysDoc(TipoDocDdt));
    NomeDatoAggiuntivo[3] = domanda;
    RispostaDatoAggiuntivo[3] = risposta;
    ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocDdt)));
  }
};

TEST_F(SelezioneTrasferimentoTest, FileDelLayoutLettoEScritto) {
  EXPECT_TRUE(NomeFileLayoutTrasf(4, 0, 0).endsWith(QStringLiteral("/Ptrasf__4A_0.dat")));
  const QString nome = NomeFileLayoutTrasf(2, 1, 5);
  EXPECT_TRUE(nome.endsWith(QStringLiteral("/Ptrasf__2B_5.dat")));
  LayoutSelezioneTrasf l;
  l.ordinePersonale = true;
  l.ordine = QStringLiteral("9|1|2|");
  ASSERT_TRUE(SalvaLayoutSelezioneTrasf(nome, l));
  QFile f(nome);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("Vesione24122020\r\n1\r\n\r\n9|1|2|\r\n"));
  f.close();
  LayoutSelezioneTrasf letto;
  ASSERT_TRUE(CaricaLayoutSelezioneTrasf(nome, letto));
  EXPECT_TRUE(letto.ordinePersonale);
  EXPECT_FALSE(letto.stampaTotali);
  EXPECT_EQ(letto.ordine, QStringLiteral("9|1|2|"));
  // A line that is not a number is reported with the file's name.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("Vesione24122020\r\nx\r\n1\r\n");
  f.close();
  LayoutSelezioneTrasf errato;
  CaricaLayoutSelezioneTrasf(nome, errato);
  EXPECT_TRUE(errato.stampaTotali);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(QStringLiteral("Dati numerici errati")));
}

// The saved order puts "Nome" first; the additional question is a column of its own; with
// "Ordine inverso dei documenti" the list opens in descending order; the detail shows the rows
// of the document under the cursor; ticking and transferring still match the documents.
TEST_F(SelezioneTrasferimentoTest, OrdinePersonaleColonneAggiunteEOrdineInverso) {
  DomandaDdt(QStringLiteral("Commessa"), QString());
  Salva(TipoDocDdt, 1, 15, rossi, {{"V1", "Vite", 1, 10.0}}, [](Documento& d) {
    d.Testata.REC.DOMANDE3[3] = QStringLiteral("Commessa");
    d.Testata.REC.RISPOSTE3[3] = QStringLiteral("C-17");
  });
  Salva(TipoDocDdt, 2, 16, bianchi, {{"V1", "Vite", 2, 10.0}});
  LayoutSelezioneTrasf l;
  l.ordinePersonale = true;
  l.ordine = QStringLiteral("9|1|2|3|4|5|6|7|8|10|11|12|13|14|15|16|");
  ASSERT_TRUE(SalvaLayoutSelezioneTrasf(NomeFileLayoutTrasf(TipoDocDdt, 0, 5), l));
  RiepilogoOrdineInversoOk = true;
  std::vector<int> dettagli;
  ServiziTrasferimenti().MostraRighe = [&](platform::Griglia& g, Documento& d) {
    dettagli.push_back(d.Numero);
    g.setRowCount(d.Righe.Conta() + 1);
  };
  bool vista = false;
  porta().gestori[QStringLiteral("FormTrasfR")] = [&](QDialog& d) {
    vista = true;
    auto& f = static_cast<TFormTrasfR&>(d);
    ASSERT_EQ(f.NumeroColonne(), 17);
    EXPECT_EQ(f.JvSg->Cella(1, 0), QStringLiteral("Nome"));
    EXPECT_EQ(f.JvSg->Cella(2, 0), QStringLiteral("Doc."));
    EXPECT_EQ(f.JvSg->Cella(16, 0), QStringLiteral("Commessa"));
    // Reversed: the second note first.
    EXPECT_EQ(f.JvSg->Cella(f.Pos(1), 1), QStringLiteral("2"));
    EXPECT_EQ(f.JvSg->Cella(f.Pos(1), 2), QStringLiteral("1"));
    EXPECT_EQ(f.JvSg->Cella(16, 2), QStringLiteral("C-17"));
    EXPECT_EQ(f.StringGrid_ClOrd->Cella(1, 1), QStringLiteral("Nome"));
    ASSERT_FALSE(dettagli.empty());
    EXPECT_EQ(dettagli.back(), 2);
    f.JvSg->setCurrentCell(2, 3);
    EXPECT_EQ(dettagli.back(), 1);
    EXPECT_EQ(f.JvSg2->rowCount(), 2);
    f.SpuntaRiga(2);
    Clicca(d, QStringLiteral("BitBtn3"));
  };
  OpzioniTrasferimento o = Opzioni(5);
  o.CheckBox4_Raggr = false;
  const EsitoTrasferimento esito = EseguiTrasferimento(o, true);
  RiepilogoOrdineInversoOk = false;
  ASSERT_TRUE(vista);
  EXPECT_TRUE(esito.Chiudi);
  ASSERT_TRUE(Esiste(TipoDocFattura, 1));
  EXPECT_FALSE(Esiste(TipoDocFattura, 2));
  EXPECT_TRUE(Leggi(TipoDocDdt, 1).Testata.REC.TrasfIncass);
  EXPECT_FALSE(Leggi(TipoDocDdt, 2).Testata.REC.TrasfIncass);
}

// "Ripristina", "Rivisualizza" and "Salva": the order edited in its grid rebuilds the columns
// and is written to the layout file.
TEST_F(SelezioneTrasferimentoTest, OrdineDelleColonneModificatoESalvato) {
  Salva(TipoDocDdt, 1, 15, rossi, {{"V1", "Vite", 1, 10.0}});
  porta().gestori[QStringLiteral("FormTrasfR")] = [&](QDialog& d) {
    auto& f = static_cast<TFormTrasfR&>(d);
    f.SpuntaTutti();
    f.CheckBox_ClPers->setChecked(true);
    f.StringGrid_ClOrd->setCurrentCell(2, 0);  // "Boll"
    f.Button_ClSuClick();
    EXPECT_EQ(f.StringGrid_ClOrd->Cella(0, 1), QStringLiteral("2"));
    f.Button_AggClick();
    EXPECT_EQ(f.JvSg->Cella(1, 0), QStringLiteral("Boll"));
    EXPECT_EQ(f.JvSg->Cella(2, 0), QStringLiteral("Doc."));
    EXPECT_EQ(f.JvSg->Cella(f.Pos(0), 1), QStringLiteral("###"));  // the tick stays
    f.Button_Sav1Click();
    f.Button_ClDefClick();
    EXPECT_EQ(f.StringGrid_ClOrd->Cella(0, 1), QStringLiteral("1"));
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  OpzioniTrasferimento o = Opzioni(5);
  const EsitoTrasferimento esito = EseguiTrasferimento(o, true);
  // Closed with "Chiudi": nothing is written.
  EXPECT_TRUE(esito.Chiudi);
  EXPECT_FALSE(Esiste(TipoDocFattura, 1));
  EXPECT_FALSE(Leggi(TipoDocDdt, 1).Testata.REC.TrasfIncass);
  LayoutSelezioneTrasf letto;
  ASSERT_TRUE(CaricaLayoutSelezioneTrasf(NomeFileLayoutTrasf(TipoDocDdt, 0, 5), letto));
  EXPECT_TRUE(letto.ordinePersonale);
  EXPECT_TRUE(letto.ordine.startsWith(QStringLiteral("2|1|3|")));
}

// Additional data "Iniz. campi e risp.": the default answers with placeholders take the
// counterpart's fields and the new document's number.
TEST_F(SelezioneTrasferimentoTest, DatiAggiuntiviDaAnagraficaDelDestinatario) {
  const QString campo = QLatin1Char('[') +
                        ArchivioClienti->DatiCampi[1].NomeCampo.trimmed().toUpper() +
                        QLatin1Char(']');
  ImpostaBollettario(TipoDocFattura, 0);
  CaricaParamDoc(TipoDocFattura, 0, NomeFileSysDoc(TipoDocFattura));
  NomeDatoAggiuntivo[2] = QStringLiteral("Intestatario");
  RispostaDatoAggiuntivo[2] = QStringLiteral("Per ") + campo;
  NomeDatoAggiuntivo[4] = QStringLiteral("Fisso");
  RispostaDatoAggiuntivo[4] = QStringLiteral("sempre");
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocFattura)));
  Salva(TipoDocDdt, 1, 15, rossi, DueRighe);
  OpzioniTrasferimento o = Opzioni(5, 3);
  o.CheckBox_Par = true;
  o.RadioGroup4 = 3;
  o.RadioGroup7 = 3;
  EseguiTrasferimento(o, false);
  const Documento f = Leggi(TipoDocFattura, 3);
  EXPECT_EQ(f.Testata.REC.RISPOSTE3[2], QStringLiteral("Per Rossi Srl"));
  EXPECT_EQ(f.Testata.REC.RISPOSTE3[4], QStringLiteral("sempre"));
  EXPECT_EQ(f.Testata.REC.DOMANDE3[2], QStringLiteral("Intestatario"));
}

// A duplicate's default answers holding placeholders are filled from the new document.
TEST_F(SelezioneTrasferimentoTest, SegnapostiNelleRisposteDelDuplicato) {
  DomandaDdt(QStringLiteral("Rif."), QStringLiteral("Doc. [NUM PROG] del [DATA DOC]"));
  Salva(TipoDocDdt, 1, 15, rossi, DueRighe,
        [](Documento& d) { d.Testata.REC.RISPOSTE3[3] = QStringLiteral("Doc. 1 del 15/03/2024"); });
  OpzioniTrasferimento o = Opzioni(8, 4);
  o.RadioGroup1 = 0;
  EseguiTrasferimento(o, false);
  const Documento d = Leggi(TipoDocDdt, 4);
  EXPECT_EQ(d.Testata.REC.RISPOSTE3[3], QStringLiteral("Doc. 4 del 03/05/2024"));
}

// A user who sees only the documents he inserted may not transfer.
TEST_F(SelezioneTrasferimentoTest, UtenteLimitatoAiSuoiDocumentiRifiutato) {
  TabellaUtenti[5].Nome = QStringLiteral("LUCA");
  TabellaUtenti[5].AccessiParziali = QStringLiteral("DOC");
  TabellaUtenti[5].Attivo = true;
  GestioneUtentiAttiva = true;
  NumUtenteAttivo = 5;
  NomeUtenteAttivo = QStringLiteral("LUCA");
  Salva(TipoDocDdt, 1, 15, rossi, DueRighe);
  bool aperta = false;
  {
    // The window must not open at all: the handler only records it if it does.
    auto facoltativo = porta().Facoltativo();
    porta().gestori[QStringLiteral("FormTrasfD")] = [&](QDialog& d) {
      aperta = true;
      d.reject();
    };
  }
  TrasferisciDocumenti(5, 1, 1, 2024, 0, 0);
  EXPECT_FALSE(aperta);
  EXPECT_FALSE(Esiste(TipoDocFattura, 1));
  EXPECT_FALSE(Leggi(TipoDocDdt, 1).Testata.REC.TrasfIncass);
  EXPECT_TRUE(
      porta().testiMostrati().join('\n').contains(QStringLiteral("Accesso non autorizzato")));
}

}  // namespace
}  // namespace qo::test
