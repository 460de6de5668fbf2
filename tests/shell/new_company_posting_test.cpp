// A person's road in a new company, from an empty data folder: the program starts as it does
// on a fresh installation, a customer and an article are entered, a sales invoice with two
// instalments is saved and posted from the batch output window, and then the due-date
// window, the statement window and the warehouse journal show what the posting wrote. The
// figures are worked out by hand: 3 pieces at 10.00 + 22% VAT = 36.60, two instalments of
// 18.30.

#include "cashjournal/journal_files.h"
#include "document_output/document_commands.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "receivables/due_date_choice_window.h"
#include "receivables/due_date_register.h"
#include "receivables/due_date_window.h"
#include "receivables/statement_index.h"
#include "receivables/statement_window.h"
#include "receivables/statements_ledger.h"
#include "receivables/statements_posting.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "shell/program_data.h"
#include "shell/program_data_fixture.h"
#include "support/ui_helpers.h"
#include "warehouse/warehouse_journal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

class NuovaAziendaTest : public test::DatiProgrammaTest {
 protected:
  void SetUp() override {
    DatiProgrammaTest::SetUp();
    IniziaDatiProgr();
    ASSERT_FALSE(ProgrammaDaChiudere);
    ASSERT_NE(ArchivioClienti, nullptr);
    ASSERT_NE(ArchivioArticoli, nullptr);
  }

  static std::int32_t NuovoElemento(RecArchivio* archivio,
                                    std::initializer_list<std::pair<int, const char*>> campi) {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    for (const auto& [numero, valore] : campi)
      ScriviCampoNum(testo, QString::fromUtf8(valore), archivio, numero);
    std::int32_t codice = NuovoCodiceInterno(archivio);
    EXPECT_GE(SalvaNuovaAnagrafica(archivio, testo.s, codice), 0);
    return codice;
  }

  static ELEM* Elemento(RecArchivio* archivio, std::int32_t codice) {
    for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
      if (e->CodiceInt == codice) return e;
    return nullptr;
  }

  // Sales invoice 1 of 2025 of the customer: 3 pieces of the article at 10.00 + 22% VAT, paid
  // in two instalments, saved through the store as the editor saves it.
  static void SalvaFattura(std::int32_t cliente) {
    Documento d;
    d.Tipo = TipoDocFattura;
    d.Anno = 2025;
    d.Numero = 1;
    d.Chiave = ChiaveDocAzzerata();
    d.Testata = TestataDocNuova();
    Rec_TestFatt2v& t = d.Testata.REC;
    t.DGG = 15;
    t.DMM = 6;
    t.DAA = 2025;
    t.NUM_FATT = 1;
    t.ALFN_FATT2 = QStringLiteral("1");
    t.NomeDoc = QStringLiteral("Fattura");
    t.DestFattNom1 = QStringLiteral("Rossi Srl");
    t.NOMECLIFATT = cliente;
    d.Chiave.REC.NOMECLIFATT = cliente;
    t.TOT_IMPONIBILE = 30.0;
    t.TOT_IMPOSTA = 6.6;
    t.TOT_FATTURA = 36.6;
    t.sScadDoc = QStringLiteral("2|15/07/2025|18,30|15/08/2025|18,30|");
    ARTC riga;
    AzzeraRiga(riga);
    riga.REC.CodArt = QStringLiteral("A001");
    riga.REC.DSCR = QStringLiteral("Staffa");
    riga.REC.QTA1 = 3;
    riga.REC.PRZ = 10;
    riga.REC.IVA3 = 22;
    d.Righe.Accoda(riga.REC);
    ASSERT_TRUE(ScriviDocumento(d, true, true));
    ASSERT_TRUE(ScriviUltimoNumero(d));
  }

  static QStringList RigheFile(const QString& percorso) {
    QStringList righe;
    EXPECT_TRUE(platform::LeggiRigheTesto(percorso, righe)) << qPrintable(percorso);
    return righe;
  }

  // Every text the person was shown since the start, none of which may carry the log's
  // marks or report an error.
  void NessunErroreNeSegni() {
    for (const auto& m : porta().messaggi) {
      EXPECT_FALSE(m.testo.contains(QStringLiteral("§"))) << m.testo.toStdString();
      EXPECT_FALSE(m.testo.startsWith(QStringLiteral("Errore"))) << m.testo.toStdString();
      EXPECT_FALSE(m.testo.contains(QStringLiteral("non definit"))) << m.testo.toStdString();
    }
  }
};

// What a new company is given: the accounts that the built-in posting lists name (01 "Cassa",
// the active account of a new installation; 02 and 03 the banks of the journal sheet; 04 to 09
// the posting accounts), the codes those lists post with in both codes files, and the books 1
// "Clienti" and 2 "Fornitori".
TEST_F(NuovaAziendaTest, ANewCompanyHasItsAccountsCodesAndBooks) {
  const QStringList conti = RigheFile(PercorsoCompleto(DirPrimaNota, QStringLiteral("Conti.Dat")));
  EXPECT_EQ(conti, (QStringList{"CS001", "Cassa", "BS002", "Banca 1", "BS003", "Banca 2", "CS004",
                                "Imponibile", "CS005", "IVA", "CS006", "Fatture Emesse", "CS007",
                                "Fatture di Acquisto", "CS008", "Incassi/Pagamenti", "CS009",
                                "Vendite al Banco"}));
  for (const char* nome : {"CodCassa.cmv", "CodBanca.cmv"}) {
    const QStringList codici = RigheFile(PercorsoCompleto(DirPrimaNota, QLatin1String(nome)));
    for (const char* codice : {"EIF01", "UPF01", "EIV01", "EV101", "EVC01"})
      EXPECT_TRUE(codici.contains(QLatin1String(codice))) << nome << " " << codice;
  }
  EXPECT_EQ(
      RigheFile(PercorsoCompleto(DirArchivi, QStringLiteral("GSCACODS.DAT"))),
      (QStringList{"312", "1", "Clienti", "", "0", "0", "0", "2", "Fornitori", "", "0", "0", "0"}));
  EXPECT_TRUE(porta().testiMostrati().isEmpty())
      << porta().testiMostrati().join('\n').toStdString();

  // Files that exist are the person's: a second start leaves a changed list as it is.
  const QString elenco = PercorsoCompleto(DirArchivi, QStringLiteral("GSCACODS.DAT"));
  ASSERT_TRUE(platform::SalvaRigheTesto(elenco, {"312", "1", "Vendite", "", "0", "0", "0"}));
  ASSERT_TRUE(platform::SalvaRigheTesto(PercorsoConti(), {"CS001", "Cassa centrale"}));
  IniziaDatiProgr();
  EXPECT_EQ(RigheFile(elenco), (QStringList{"312", "1", "Vendite", "", "0", "0", "0"}));
  EXPECT_EQ(RigheFile(PercorsoConti()), (QStringList{"CS001", "Cassa centrale"}));
}

// The road: the invoice posted from the batch output window with what a new company offers,
// then the windows a person opens to see the due dates and the statement, and the journal.
TEST_F(NuovaAziendaTest, APostedInvoiceIsSeenInTheWindowsOfANewCompany) {
  const std::int32_t cliente =
      NuovoElemento(ArchivioClienti, {{1, "Rossi Srl"}, {3, "Via Roma 1"}, {4, "Milano"}});
  NuovoElemento(ArchivioArticoli, {{1, "A001"}, {3, "Staffa"}, {22, "10"}});
  ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
  ELEM* elemento = Elemento(ArchivioClienti, cliente);
  ASSERT_NE(elemento, nullptr);
  // The first document of the year makes the files of the year's store, each after its
  // question, which the person answers "Si".
  for (int i = 0; i < 8; ++i) porta().Rispondi(1);
  SalvaFattura(cliente);
  for (const auto& m : porta().messaggi)
    EXPECT_TRUE(m.testo.endsWith(QStringLiteral(" vuoto, lo creo?"))) << m.testo.toStdString();
  EXPECT_FALSE(porta().messaggi.empty());
  porta().risposte.clear();
  porta().messaggi.clear();

  // The posting: every ledger ticked, the "Prima Nota" page offering the accounts of the
  // new company with the codes of the default list; the first posting of the statements asks
  // before it makes their file.
  bool postata = false;
  porta().gestori[QStringLiteral("FormFattSt")] = [&](QDialog& f) {
    postata = true;
    Controllo<QSpinBox>(f, QStringLiteral("NumberBox4"))->setValue(1);
    for (const char* nome : {"CheckBox1_Mag", "CheckBox2_Eco", "CheckBox4_Sca", "CheckBox5_Pno"}) {
      auto* c = Controllo<QCheckBox>(f, QString::fromLatin1(nome));
      EXPECT_FALSE(c->isHidden()) << nome;
      c->setChecked(true);
    }
    const struct {
      const char* combo;
      const char* edit;
      const char* conto;
    } righe[] = {{"ComboBoxA", "EditA", "04  Imponibile"},
                 {"ComboBoxB", "EditB", "05  IVA"},
                 {"ComboBoxC", "EditC", "06  Fatture Emesse"}};
    for (const auto& r : righe) {
      EXPECT_EQ(Controllo<QComboBox>(f, QLatin1String(r.combo))->currentText(),
                QLatin1String(r.conto));
      EXPECT_EQ(Controllo<QLineEdit>(f, QLatin1String(r.edit))->text(), QStringLiteral("EIF01"));
    }
    Clicca(f, QStringLiteral("BitBtn6b_ScarDoc"));
  };
  porta().Rispondi(1);  // "Archivio E/C Vuoto, Lo creo?"
  ApriStampaTipoDocumento(TipoDocFattura, 5);
  ASSERT_TRUE(postata);
  NessunErroreNeSegni();
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_EQ(porta().messaggi.front().testo, QStringLiteral("Archivio E/C Vuoto, Lo creo?"));
  const std::optional<Documento> postato = LeggiDocumento(TipoDocFattura, 2025, 0, 1);
  ASSERT_TRUE(postato);
  EXPECT_EQ(postato->Testata.REC.ScaricatoMag, 15) << "stock, statement, journal, due dates";
  porta().messaggi.clear();

  // "Scelta Scadenzario" lists the books, "Clienti" first; OK shows its due dates.
  QStringList libri;
  QList<QStringList> scadenze;
  porta().gestori[QStringLiteral("TFormScScad")] = [&](QDialog& f) {
    auto* combo = Controllo<QComboBox>(f, QStringLiteral("ComboBox1"));
    for (int i = 0; i < combo->count(); ++i) libri << combo->itemText(i);
    combo->setCurrentText(QStringLiteral("Clienti"));
    Clicca(f, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("TFormScaden")] = [&](QDialog& f) {
    auto* griglia = Controllo<platform::Griglia>(f, QStringLiteral("JvSg"));
    for (int r = 1; r < griglia->rowCount(); ++r) {
      QStringList celle;
      for (int c = 0; c < griglia->columnCount(); ++c) celle << griglia->Cella(c, r).trimmed();
      if (celle.join(QString()).isEmpty()) continue;
      scadenze << celle;
    }
    Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriScadenzario(0, 0, 0);
  EXPECT_EQ(libri, (QStringList{"Clienti", "Fornitori"}));
  ASSERT_EQ(scadenze.size(), 2);
  const QString prima = scadenze[0].join(u'|');
  const QString seconda = scadenze[1].join(u'|');
  EXPECT_TRUE(prima.contains(QStringLiteral("15/07/2025"))) << prima.toStdString();
  EXPECT_TRUE(prima.contains(QStringLiteral("18,30"))) << prima.toStdString();
  EXPECT_TRUE(prima.contains(QStringLiteral("Rossi Srl"))) << prima.toStdString();
  EXPECT_TRUE(seconda.contains(QStringLiteral("15/08/2025"))) << seconda.toStdString();
  EXPECT_TRUE(seconda.contains(QStringLiteral("18,30"))) << seconda.toStdString();
  NessunErroreNeSegni();

  // The statement window: the invoice in "Dare", nothing in "Avere", what the customer owes
  // as the balance (Avere - Dare, the setting's default).
  QStringList riga;
  QString dare, avere, saldo;
  porta().gestori[QStringLiteral("TFormEstCon")] = [&](QDialog& f) {
    auto* griglia = Controllo<platform::Griglia>(f, QStringLiteral("JvSg"));
    for (int c = 0; c <= 5; ++c) riga << griglia->Cella(c, 1).trimmed();
    EXPECT_TRUE(griglia->Cella(2, 2).trimmed().isEmpty()) << "one movement only";
    dare = Controllo<QLabel>(f, QStringLiteral("Label_Dare"))->text();
    avere = Controllo<QLabel>(f, QStringLiteral("Label_Avere"))->text();
    saldo = Controllo<QLabel>(f, QStringLiteral("Label_Saldo"))->text();
    Clicca(f, QStringLiteral("BitBtn1"));
  };
  MostraEstrattoConto(ArchivioClienti, elemento, false, true, false);
  ASSERT_EQ(riga.size(), 6);
  EXPECT_EQ(riga[0], QStringLiteral("15/06/2025"));
  EXPECT_EQ(riga[1].toInt(), 1) << riga[1].toStdString();
  EXPECT_TRUE(riga[2].startsWith(QStringLiteral("Ns Fattura"))) << riga[2].toStdString();
  EXPECT_EQ(riga[3], QStringLiteral("36,60"));
  EXPECT_EQ(riga[4], QString());
  EXPECT_EQ(riga[5], QStringLiteral("-36,60"));
  EXPECT_TRUE(dare.contains(QStringLiteral("36,60"))) << dare.toStdString();
  EXPECT_FALSE(avere.contains(QStringLiteral("36,60"))) << avere.toStdString();
  EXPECT_TRUE(saldo.contains(QStringLiteral("36,60"))) << saldo.toStdString();
  NessunErroreNeSegni();

  // The warehouse journal of 2025: the invoice's row, 3 pieces to the customer.
  ASSERT_TRUE(ApriPnotaMag(2025, true, false));
  EXPECT_EQ(NumeroRecordPnotaMag(), 2) << "the header record and one movement";
  REC_PNOT2v movimento;
  EXPECT_TRUE(LeggiRecPnotaMag(movimento, 1));
  ChiudiPnot(2025);
  EXPECT_EQ(movimento.CodArt3, QStringLiteral("A001"));
  EXPECT_DOUBLE_EQ(movimento.QTA, 3.0);
  EXPECT_EQ(movimento.ForCli, QStringLiteral("Rossi Srl"));
  EXPECT_EQ(movimento.PNG * 10000 + movimento.PNM * 100 + movimento.PNA % 100, 150625);
}

// A statement written by an earlier version, with the customer's invoice in "Avere": the start
// tells the person and asks; "No" keeps the movement as stored and asks again at the next
// start, "Si" moves it into "Dare" and says so.
TEST_F(NuovaAziendaTest, AtStartAnInvoiceInAvereIsOfferedForMovingIntoDare) {
  const std::int32_t cliente = NuovoElemento(ArchivioClienti, {{1, "Rossi Srl"}});
  ASSERT_FALSE(RicaricaArchiviVariati(4, true, true));
  Documento fattura;
  fattura.Tipo = TipoDocFattura;
  fattura.Anno = 2025;
  fattura.Numero = 2;
  porta().Rispondi(1);  // "Archivio E/C Vuoto, Lo creo?"
  ASSERT_TRUE(AggiornaEstrattoConto(fattura, ArchivioClienti, Elemento(ArchivioClienti, cliente),
                                    15, 6, 2025, QStringLiteral("Ns Fattura"), QStringLiteral("02"),
                                    0.0, 341.80, 1));
  const QString arc = NomeFileEstrattoConto(ArchivioClienti->NUMARCH, QStringLiteral("ARC"));
  QByteArray prima;
  ASSERT_TRUE(platform::LeggiFileIntero(arc, prima));
  porta().messaggi.clear();

  const auto colonne = [&] {
    CaricaIndiceEstrattoConto(ArchivioClienti, false, false);
    EXPECT_TRUE(LeggiEstrattoConto(ArchivioClienti, Elemento(ArchivioClienti, cliente)));
    EXPECT_EQ(ListaEstrConto.size(), 1);
    const std::pair<double, double> c =
        ListaEstrConto.isEmpty()
            ? std::pair<double, double>{}
            : std::pair{ListaEstrConto[0].Mov.Dare, ListaEstrConto[0].Mov.Avere};
    LiberaEstrattoConto();
    return c;
  };
  const QString domanda = QStringLiteral("Sposto la fattura nella colonna \"Dare\"?");
  for (int avvio = 0; avvio < 2; ++avvio) {
    porta().Rispondi(2);
    IniziaDatiProgr();
    ASSERT_EQ(porta().messaggi.size(), 1u) << avvio;
    EXPECT_TRUE(porta().messaggi[0].testo.endsWith(domanda))
        << porta().messaggi[0].testo.toStdString();
    porta().messaggi.clear();
    QByteArray dopo;
    ASSERT_TRUE(platform::LeggiFileIntero(arc, dopo));
    EXPECT_EQ(dopo, prima);
    EXPECT_EQ(colonne(), (std::pair<double, double>{0.0, 341.80}));
  }
  porta().Rispondi(1);
  IniziaDatiProgr();
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_EQ(porta().messaggi[1].testo,
            QStringLiteral("Spostate nella colonna \"Dare\": 1 fattura."));
  EXPECT_EQ(colonne(), (std::pair<double, double>{341.80, 0.0}));
  porta().messaggi.clear();
  IniziaDatiProgr();
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
}

}  // namespace
}  // namespace qo
