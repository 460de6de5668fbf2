// The record editor through its window: a new customer typed and saved into the record file,
// a change, a view, a deletion and a mass deletion; the checks and questions of a save; a save
// that cannot be written; the record lock between stations.

#include "document_lines/entry/price_table.h"
#include "document_lines/entry/price_table_window.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "office/support_log.h"
#include "platform/file_io.h"
#include "platform/radio_group.h"
#include "record_editor_fixture.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/registry_files.h"
#include "registry/places/municipalities.h"
#include "registry/services/mail_reference.h"
#include "registry/values/search_conditions.h"
#include "registry/values/value_checks.h"
#include "registry/windows/record_copies.h"
#include "registry/windows/record_editor_window_panels.h"
#include "registry/windows/record_panel_services.h"
#include "registry/windows/record_panels.h"
#include "registry/windows/search_services.h"
#include "shell/program_entry.h"
#include "support/full_disk.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QtEndian>

namespace qo {
namespace {

using test::Clicca;

class EditorAnagrafica : public test::EditorTest {};

TEST_F(EditorAnagrafica, ANewCustomerIsCheckedAppendedToTheRecordFileAndListed) {
  AllaFinestra([](TFormInser& f) {
    EXPECT_EQ(f.windowTitle(), PrefissoFinestre + QStringLiteral("Inserisci Cliente"));
    EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("&Salva"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Ins.pos. 1"));
    Digita(f, 1, QStringLiteral("Rossi Srl"));
    Digita(f, 3, QStringLiteral("Via Roma 1"));
    Digita(f, 9, QStringLiteral("12345670017"));
    Digita(f, 10, QStringLiteral("rssmra80a01h501u"));
    EXPECT_EQ(Valore(f, 10), QStringLiteral("RSSMRA80A01H501U"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
  EXPECT_TRUE(AnagraficaVariata);
  EXPECT_TRUE(porta().testiMostrati().isEmpty())
      << porta().testiMostrati().join('\n').toStdString();
  EXPECT_EQ(Nomi(ArchivioClienti), QStringList{QStringLiteral("Rossi Srl")});
  const auto record = RecordFile(ArchivioClienti);
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(record[0].first, QStringLiteral("Rossi Srl"));
  EXPECT_EQ(record[0].second, StatoRecordValido);
  // A fresh load finds it with every value.
  Ricarica(ArchivioClienti);
  const ELEM* e = Elemento(ArchivioClienti, QStringLiteral("Rossi Srl"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioClienti, e, 3), QStringLiteral("Via Roma 1"));
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioClienti, e, 9), QStringLiteral("12345670017"));
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioClienti, e, 10),
            QStringLiteral("RSSMRA80A01H501U"));
  EXPECT_TRUE(LeggiBufferLog(LogGenerale)
                  .contains(PrefissoFinestre + QStringLiteral("Inserisci Cliente: Rossi Srl")));
  EXPECT_TRUE(LeggiBufferLog(LogGenerale).contains(QStringLiteral("<036> ")));
}

// F2 while a value is still being typed into its cell saves that value.
TEST_F(EditorAnagrafica, SavingWithTheCellEditorOpenKeepsTheTypedText) {
  AllaFinestra([](TFormInser& f) {
    f.StringGridk2->setFocus();
    f.StringGridk2->setCurrentCell(0, 2);
    f.StringGridk2->edit(f.StringGridk2->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(f.StringGridk2->EditorAperto());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("SCRITTO E SALVATO"));
    f.Salva1->trigger();
  });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
  EXPECT_EQ(Nomi(ArchivioClienti), QStringList{QStringLiteral("SCRITTO E SALVATO")});
}

// The caption by mode, as the window's table gives it: the windows' prefix, "Duplica" while
// duplicating (whatever the mode), else the mode's verb, then the element name. The log lines
// of a save begin with the caption the window shows.
TEST_F(EditorAnagrafica, TheCaptionNamesTheModeAndTheElement) {
  const struct {
    const char* nome;
    int modo;  // -1 insert, 0 modify, 1 view, 2 delete
    bool duplica;
    const char* atteso;
  } righe[] = {{"insert", -1, false, "Inserisci Cliente"},
               {"modify", 0, false, "Modifica Cliente"},
               {"view", 1, false, "Visualizza Cliente"},
               {"delete", 2, false, "Cancella Cliente"},
               {"duplicate", 0, true, "Duplica Cliente"},
               {"duplicate wins over insert", -1, true, "Duplica Cliente"}};
  for (const auto& r : righe) {
    SCOPED_TRACE(r.nome);
    ImpostaModoEditor(r.modo);
    DuplicaOk = r.duplica;
    EXPECT_EQ(CaptionModoEditor(ArchivioClienti), PrefissoFinestre + QString::fromUtf8(r.atteso));
  }
  DuplicaOk = false;
  ImpostaModoEditor(-1);
  EXPECT_EQ(CaptionModoEditor(ArchivioFornitori),
            PrefissoFinestre + QStringLiteral("Inserisci Fornitore"));
}

TEST_F(EditorAnagrafica, EveryRegistryGoesThroughTheSameEditor) {
  const struct {
    RecArchivio** archivio;
    const char* titolo;
  } righe[] = {{&ArchivioClienti, "Inserisci Cliente"},
               {&ArchivioFornitori, "Inserisci Fornitore"},
               {&ArchivioArticoli, "Inserisci Articolo"},
               {&ArchivioContatti, "Inserisci Elemento"}};
  for (const auto& r : righe) {
    SCOPED_TRACE(r.titolo);
    RecArchivio* a = *r.archivio;
    AllaFinestra([&r](TFormInser& f) {
      EXPECT_EQ(f.windowTitle(), PrefissoFinestre + QString::fromUtf8(r.titolo));
      Digita(f, 1, QStringLiteral("Primo"));
      Clicca(f, QStringLiteral("BitBtn1"));
    });
    InserisciAnagrafica(a, false, true, nullptr, false, false);
    // The name takes the text transformation of its field.
    EXPECT_EQ(Nomi(a),
              QStringList{TrasformaCampo(a, QStringLiteral("Primo"), NumCampoAttivo(a, 1))});
    ASSERT_EQ(RecordFile(a).size(), 1u);
  }
}

// The fiscal checks only inform: the value stays and the record can be saved.
TEST_F(EditorAnagrafica, FiscalChecksTellWhatIsWrongAndKeepTheValue) {
  const struct {
    const char* nome;
    int campo;
    const char* valore;
    const char* paese;
    const char* messaggio;
  } casi[] = {
      {"partita_iva_giusta", 9, "12345670017", "", ""},
      {"partita_iva_errata", 9, "12345670018", "", "Errore: Partita IVA errata"},
      {"partita_iva_corta", 9, "1234567", "", "Errore: Partita IVA errata"},
      {"zeri_non_controllati", 9, "00000000000", "", ""},
      {"nove_non_controllati", 9, "99999999999", "", ""},
      {"codice_fiscale_giusto", 10, "RSSMRA80A01H501U", "", ""},
      {"codice_fiscale_errato", 10, "RSSMRA80A01H501X", "", "Errore: Codice Fiscale errato"},
      {"codice_fiscale_lungo", 10, "RSSMRA80A01H501", "", "Errore: Codice Fiscale errato"},
      {"codice_fiscale_di_ditta", 10, "12345670017", "", ""},
      {"estero_non_controllato", 9, "DE123", "DE", ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    NuoviMessaggi();
    AllaFinestra([&c](TFormInser& f) {
      if (*c.paese) Digita(f, 50, QString::fromUtf8(c.paese));
      Digita(f, c.campo, QString::fromUtf8(c.valore));
      EXPECT_EQ(Valore(f, c.campo), QString::fromUtf8(c.valore));
    });
    InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
    const QStringList attesi =
        *c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList{};
    EXPECT_EQ(porta().testiMostrati(), attesi);
  }
}

// A town typed in a customer's record fills province, postal code and region from the
// postal-code table (never the town's cadastral code of the tax-code table), and the record
// is saved with them.
TEST_F(EditorAnagrafica, ATownFillsProvincePostalCodeAndRegionAndIsSavedWithThem) {
  QString errore;
  ASSERT_TRUE(SalvaTabellaComuni(
      PercorsoFileAltri(FileCap2021), true,
      {{QStringLiteral("MILANO"), QStringLiteral("MI"), QStringLiteral("20121"), 'N'},
       {QStringLiteral("ROMA"), QStringLiteral("RM"), QStringLiteral("00118"), 'N'}},
      errore))
      << errore.toStdString();
  ASSERT_TRUE(SalvaTabellaComuni(
      PercorsoFileAltri(FileCodiciFiscali), false,
      {{QStringLiteral("MILANO"), QStringLiteral("MI"), QStringLiteral("F205"), 'N'},
       {QStringLiteral("ROMA"), QStringLiteral("RM"), QStringLiteral("H501"), 'N'}},
      errore))
      << errore.toStdString();
  AllaFinestra([](TFormInser& f) {
    Digita(f, 1, QStringLiteral("Rossi Srl"));
    Digita(f, 4, QStringLiteral("Milano"));
    EXPECT_EQ(Valore(f, 4), QStringLiteral("MILANO"));
    EXPECT_EQ(f.ValoreCampoNum(5), QStringLiteral("MI"));
    EXPECT_EQ(f.ValoreCampoNum(6), QStringLiteral("20121"));
    // The region cut to its field's length.
    const int regione = NumCampoAttivo(ARCHATT, 7);
    EXPECT_EQ(
        f.ValoreCampoNum(7),
        QStringLiteral("LOMBARDIA").left(ARCHATT->DatiCampi[std::size_t(regione)].LunghCampo));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
  Ricarica(ArchivioClienti);
  const ELEM* e = Elemento(ArchivioClienti, QStringLiteral("Rossi Srl"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioClienti, e, 4), QStringLiteral("MILANO"));
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioClienti, e, 5), QStringLiteral("MI"));
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioClienti, e, 6), QStringLiteral("20121"));
}

// "Visualizza Griglia" of an article opens the price table by quantity its field names; the
// person may choose another table there, whose number the field then takes.
class TabellaPrezziEditor : public test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallaServiziVicini();
    TabellaPrezziQtaOk = true;
    TabellaPrezziUnicaOk = false;
    CodFormatoQuantita = 14;
    CodFormatoPrezzi = 12;
  }
  // A table with the thresholds 1 and 100 and their prices.
  static void ScriviTabella(int numero, const char* primo, const char* secondo) {
    TabellaPrezziQta t = TabellaPrezziVuota(QStringLiteral("Vite M8"));
    t.Dimensiona(3);
    t.ImpostaCella(1, 0, QStringLiteral("1"));
    t.ImpostaCella(1, 1, QString::fromLatin1(primo));
    t.ImpostaCella(2, 0, QStringLiteral("100"));
    t.ImpostaCella(2, 1, QString::fromLatin1(secondo));
    ASSERT_TRUE(SalvaTabellaPrezzi(NomeFileTabPrz(numero), t));
  }
  int mostrate_ = 0;
};

TEST_F(TabellaPrezziEditor, TheArticlesTableOpensAndTheChosenOneIsStored) {
  ScriviTabella(15, "0,50", "0,40");
  Aggiungi(ArchivioArticoli, {{1, "A001"}, {3, "Vite M8"}, {72, "15"}});
  Ricarica(ArchivioArticoli);
  SceltiNellaRicerca(ArchivioArticoli, {QStringLiteral("A001")});
  porta().gestori[QStringLiteral("FormTabPrz")] = [this](QDialog& d) {
    auto& w = static_cast<TFormTabPrz&>(d);
    ++mostrate_;
    EXPECT_TRUE(w.windowTitle().endsWith(
        QStringLiteral("Tabella Prezzi x Quantità dell'articolo : Vite M8 [cod. A001]")))
        << w.windowTitle().toStdString();
    EXPECT_EQ(w.SpinEdit_Numero->value(), 15);
    EXPECT_EQ(w.StringGrid1->Cella(2, 1), QStringLiteral("0,40"));
    ASSERT_TRUE(w.BitBtn_Seleziona->isVisibleTo(&w));
    w.SpinEdit_Numero->setValue(16);
    Clicca(w, QStringLiteral("BitBtn_Seleziona"));
  };
  AllaFinestra([](TFormInser& f) {
    ASSERT_TRUE(f.ToolButton_TabPrz->isVisibleTo(&f));
    Clicca(f, QStringLiteral("ToolButton_TabPrz"));
    EXPECT_EQ(f.ValoreCampoNum(72), QStringLiteral("16"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  GestioneDati(ArchivioArticoli, 0);
  EXPECT_EQ(mostrate_, 1);
  EXPECT_FALSE(porta().testiMostrati().join('\n').contains(QStringLiteral("non disponibile")))
      << porta().testiMostrati().join('\n').toStdString();
  EXPECT_TRUE(platform::EsisteFile(NomeFileTabPrz(16)));
  Ricarica(ArchivioArticoli);
  const ELEM* e = Elemento(ArchivioArticoli, QStringLiteral("A001"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, e, 72), QStringLiteral("16"));
}

// With one table for each article the table is the one numbered by the article's internal
// code: no number to choose, nothing stored.
TEST_F(TabellaPrezziEditor, OneTableForEachArticleIsNumberedByItsInternalCode) {
  TabellaPrezziUnicaOk = true;
  Aggiungi(ArchivioArticoli, {{1, "A001"}, {3, "Vite M8"}});
  Ricarica(ArchivioArticoli);
  const ELEM* articolo = Elemento(ArchivioArticoli, QStringLiteral("A001"));
  ASSERT_NE(articolo, nullptr);
  ScriviTabella(articolo->CodiceInt, "0,70", "0,60");
  SceltiNellaRicerca(ArchivioArticoli, {QStringLiteral("A001")});
  porta().gestori[QStringLiteral("FormTabPrz")] = [this](QDialog& d) {
    auto& w = static_cast<TFormTabPrz&>(d);
    ++mostrate_;
    EXPECT_EQ(w.StringGrid1->Cella(1, 1), QStringLiteral("0,70"));
    EXPECT_FALSE(w.BitBtn_Seleziona->isVisibleTo(&w));
    EXPECT_FALSE(w.SpinEdit_Numero->isVisibleTo(&w));
    Clicca(w, QStringLiteral("BitBtn_Chiudi"));
  };
  AllaFinestra([](TFormInser& f) {
    ASSERT_TRUE(f.ToolButton_TabPrz->isVisibleTo(&f));
    Clicca(f, QStringLiteral("ToolButton_TabPrz"));
    EXPECT_FALSE(DatiModificatiOk);
  });
  GestioneDati(ArchivioArticoli, 0);
  EXPECT_EQ(mostrate_, 1);
  EXPECT_FALSE(porta().testiMostrati().join('\n').contains(QStringLiteral("non disponibile")));
}

TEST_F(EditorAnagrafica, ShorthandsCopyTheRowAboveOrANumberedRow) {
  AllaFinestra([](TFormInser& f) {
    // A plus sign alone on the first row stays: there is no row above.
    f.StringGridk2->ImpostaCella(2, 0, QStringLiteral("+"));
    ConvalidaRiga(f, 0, false, true, false);
    EXPECT_EQ(f.Valore(0), QStringLiteral("+"));
    f.ImpostaValore(0, QStringLiteral("Rossi"));
    f.StringGridk2->ImpostaCella(2, 1, QStringLiteral("+"));
    ConvalidaRiga(f, 1, false, true, false);
    EXPECT_EQ(f.Valore(1), QStringLiteral("Rossi"));
    f.ImpostaValore(2, QStringLiteral("VIA PO"));
    f.StringGridk2->ImpostaCella(2, 3, QStringLiteral("++3"));
    ConvalidaRiga(f, 3, false, true, false);
    EXPECT_EQ(f.Valore(3), QStringLiteral("VIA PO"));
    f.StringGridk2->ImpostaCella(2, 3, QStringLiteral("++X"));
    ConvalidaRiga(f, 3, false, true, false);
    EXPECT_EQ(f.Valore(3), QStringLiteral("++X"));
  });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
}

// The text selected in the help goes into the fields from the current one, one value a field,
// the values parted by "|", ";" or a line end; the window hands the selection over.
TEST_F(EditorAnagrafica, TheHelpSelectionFillsTheFieldsFromTheCurrentOne) {
  AllaFinestra([](TFormInser& f) {
    f.RichEdit_Help->setPlainText(QStringLiteral("Rossi Srl;Via Po 1\nTORINO"));
    f.RichEdit_Help->selectAll();
    f.StringGridk2->setCurrentCell(0, 2);
    test::Clicca(f, QStringLiteral("SpeedButton3"));
    EXPECT_EQ(f.Valore(0), QStringLiteral("Rossi Srl"));
    EXPECT_EQ(f.Valore(1), QStringLiteral("Via Po 1"));
    EXPECT_EQ(f.Valore(2), QStringLiteral("TORINO"));
  });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
}

// A field's help: its information file + ".rtf" in the help folder when that file exists,
// else the default name of the field (customers' prefix "C_" and the catalogue name written as
// a file name) + ".rtf"; the same file for "Informazioni sul Campo" and for the "help" view.
TEST_F(EditorAnagrafica, TheFieldsHelpIsItsInformationFileElseTheDefaultFile) {
  const QString propria = PercorsoHelp(QStringLiteral("InfoRagione.rtf"));
  const QString predefinita = PercorsoHelp(QStringLiteral("C_RagioneSociale.rtf"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(propria).absolutePath()));
  ASSERT_TRUE(platform::SalvaRigheTesto(propria, {QStringLiteral("{\\rtf1 Guida del campo}")}));
  ASSERT_TRUE(
      platform::SalvaRigheTesto(predefinita, {QStringLiteral("{\\rtf1 Guida predefinita}")}));
  RecArchivio* a = ArchivioClienti;
  const int posizione = NumCampoAttivo(a, 1);
  ASSERT_GE(posizione, 0);
  INF_CAMPI& campo = a->DatiCampi[std::size_t(posizione)];
  ASSERT_EQ(campo.NomeCampo.trimmed(), QStringLiteral("Ragione Sociale"));

  struct Caso {
    const char* nome;
    const char* informazioni;
    QString file;
    const char* testo;
  };
  const Caso casi[] = {{"Propria", "InfoRagione", propria, "Guida del campo"},
                       {"PropriaMancante", "InfoAssente", predefinita, "Guida predefinita"},
                       {"Vuota", "", predefinita, "Guida predefinita"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    campo.NFINF = QString::fromLatin1(c.informazioni);
    EXPECT_EQ(FileHelpCampo(a, campo), c.file);
    QString titolo, mostrato;
    ServiziPannelli().MostraTestoRtf = [&](const QString& t, const QString& file, int) {
      titolo = t;
      mostrato = file;
    };
    QString vista;
    AllaFinestra([&](TFormInser& f) {
      // The definitions of the archive the window shows.
      ARCHATT->DatiCampi[std::size_t(posizione)].NFINF = QString::fromLatin1(c.informazioni);
      f.StringGridk2->setCurrentCell(f.RigaPosizione(posizione), 2);
      f.InformazioniCampo1->trigger();
      f.RadioGroup_Help->ImpostaItemIndex(1);
      f.AggiornaPannello();
      vista = f.RichEdit_Help->toPlainText();
    });
    InserisciAnagrafica(a, false, true, nullptr, false, false);
    EXPECT_EQ(titolo, QStringLiteral("Help campo: ") + campo.NomeCampo);
    EXPECT_EQ(mostrato, c.file);
    EXPECT_EQ(vista.trimmed(), QString::fromLatin1(c.testo));
  }
}

TEST_F(EditorAnagrafica, AValueLongerThanItsFieldIsCutWithAMessage) {
  const int lunghezza =
      ArchivioClienti->DatiCampi[std::size_t(NumCampoAttivo(ArchivioClienti, 3))].LunghCampo;
  AllaFinestra([lunghezza](TFormInser& f) {
    Digita(f, 3, QString(lunghezza + 5, QLatin1Char('x')));
    EXPECT_EQ(Valore(f, 3), QString(lunghezza, QLatin1Char('x')));
  });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati()[0].contains(QStringLiteral("troppo lungo")));
}

TEST_F(EditorAnagrafica, CharactersTheFileCannotHoldAreRefusedAndNothingIsWritten) {
  bool aperta = false;
  AllaFinestra([&aperta](TFormInser& f) {
    Digita(f, 1, QStringLiteral("Rossi ✓"));
    Clicca(f, QStringLiteral("BitBtn1"));
    aperta = f.isVisible();
  });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
  EXPECT_TRUE(aperta);
  EXPECT_TRUE(RecordFile(ArchivioClienti).empty());
  EXPECT_EQ(ArchivioClienti->PE, nullptr);
  ASSERT_FALSE(porta().testiMostrati().isEmpty());
  EXPECT_TRUE(porta().testiMostrati().last().contains(QStringLiteral("✓")));
}

// The record file cannot be opened when the record is saved: no element aliasing a record,
// the person told, the typed values still in the open window.
TEST_F(EditorAnagrafica, ASaveThatCannotBeWrittenMakesNoElementAndKeepsTheValues) {
  bool aperta = false;
  QString nome;
  AllaFinestra([&](TFormInser& f) {
    Digita(f, 1, QStringLiteral("Rossi Srl"));
    ASSERT_TRUE(QFile::remove(DirArchivi + QStringLiteral("/CLIENTI.A1R")));
    Clicca(f, QStringLiteral("BitBtn1"));
    aperta = f.isVisible();
    nome = Valore(f, 1);
  });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
  EXPECT_TRUE(aperta);
  EXPECT_EQ(nome, QStringLiteral("Rossi Srl"));
  EXPECT_EQ(ArchivioClienti->PE, nullptr);
  EXPECT_FALSE(AnagraficaVariata);
  EXPECT_FALSE(SalvatoOk);
  EXPECT_TRUE(
      porta().testiMostrati().join('\n').contains(QStringLiteral("Inserimento non riuscito")));
}

// A full disk refuses the record: nothing is listed, the values stay in the open window.
TEST_F(EditorAnagrafica, AFullDiskKeepsTheRecordInTheWindow) {
  bool aperta = false;
  AllaFinestra([&aperta](TFormInser& f) {
    Digita(f, 1, QStringLiteral("ROSSI SRL"));
    {
      test::DiscoPieno pieno(1);
      Clicca(f, QStringLiteral("BitBtn1"));
    }
    aperta = f.isVisible() && Valore(f, 1) == QStringLiteral("ROSSI SRL");
  });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
  EXPECT_TRUE(aperta);
  EXPECT_EQ(ArchivioClienti->PE, nullptr);
  EXPECT_TRUE(RecordFile(ArchivioClienti).empty());
  EXPECT_TRUE(
      porta().testiMostrati().join('\n').contains(QStringLiteral("Inserimento non riuscito")));
}

TEST_F(EditorAnagrafica, ADuplicateAsksAndANoWritesNothing) {
  Aggiungi(ArchivioClienti, {{1, "Rossi Srl"}});
  Ricarica(ArchivioClienti);
  for (int risposta : {2, 1}) {
    SCOPED_TRACE(risposta);
    NuoviMessaggi();
    porta().Rispondi(risposta);
    bool aperta = false;
    AllaFinestra([&aperta](TFormInser& f) {
      Digita(f, 1, QStringLiteral("ROSSI SRL"));
      Clicca(f, QStringLiteral("BitBtn1"));
      aperta = f.isVisible();
    });
    InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_EQ(porta().messaggi[0].testo,
              QStringLiteral("1> ROSSI SRL duplicato confermi inserimento"));
    EXPECT_EQ(aperta, risposta == 2);
    EXPECT_EQ(RecordFile(ArchivioClienti).size(), risposta == 2 ? 1u : 2u);
  }
}

TEST_F(EditorAnagrafica, ABlankFirstControlFieldAsksOnlyWhileDuplicatesAreControlled) {
  const QString domanda = QStringLiteral("Campo \"") + LeggiNomeCampo(ArchivioClienti, 1) +
                          QStringLiteral("\" vuoto confermi inserimento");
  porta().Rispondi(2);
  AllaFinestra([](TFormInser& f) {
    Digita(f, 3, QStringLiteral("Via Po"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
  EXPECT_EQ(porta().testiMostrati(), QStringList{domanda});
  EXPECT_TRUE(RecordFile(ArchivioClienti).empty());

  NuoviMessaggi();
  ArchivioClienti->DAT.ContrDuplInserOk = false;
  ArchivioClienti->DAT.ContrDuplFinalOk = false;
  // An archive with no element is loaded again at each command: the options go to its files.
  ASSERT_TRUE(SalvaDatiArchivio(ArchivioClienti));
  AllaFinestra([](TFormInser& f) {
    Digita(f, 3, QStringLiteral("Via Po"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
  EXPECT_TRUE(porta().testiMostrati().isEmpty());
  EXPECT_EQ(RecordFile(ArchivioClienti).size(), 1u);
}

TEST_F(EditorAnagrafica, AChangeIsRewrittenInPlaceAndLogged) {
  Aggiungi(ArchivioClienti, {{1, "Bianchi"}, {3, "Via Vecchia"}});
  Aggiungi(ArchivioClienti, {{1, "Verdi"}});
  Ricarica(ArchivioClienti);
  SceltiNellaRicerca(ArchivioClienti, {QStringLiteral("Bianchi")});
  AllaFinestra([](TFormInser& f) {
    EXPECT_EQ(f.windowTitle(), PrefissoFinestre + QStringLiteral("Modifica Cliente"));
    EXPECT_EQ(Valore(f, 3), QStringLiteral("Via Vecchia"));
    Digita(f, 3, QStringLiteral("Via Nuova"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  GestioneDati(ArchivioClienti, 0);
  EXPECT_TRUE(AnagraficaVariata);
  const auto record = RecordFile(ArchivioClienti);
  ASSERT_EQ(record.size(), 2u);
  Ricarica(ArchivioClienti);
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioClienti, ArchivioClienti->PE, 3),
            QStringLiteral("Via Nuova"));
  EXPECT_TRUE(LeggiBufferLog(LogGenerale).contains(QStringLiteral("<035> ")));
}

// The statement-of-account command of a customer shows when the caller allows it and no
// statement-of-account window is open (the flag that receivables raises while one is).
TEST_F(EditorAnagrafica, TheStatementCommandHidesWhileAStatementIsOpen) {
  Aggiungi(ArchivioClienti, {{1, "Bianchi"}});
  Ricarica(ArchivioClienti);
  struct Caso {
    const char* nome;
    bool consenti;
    bool aperto;
    bool visibile;
  };
  for (const Caso& c :
       {Caso{"consentito", true, false, true}, Caso{"estratto conto aperto", true, true, false},
        Caso{"non consentito", false, false, false}}) {
    SCOPED_TRACE(c.nome);
    EstrattoContoAperto = c.aperto;
    bool vista = false;
    AllaFinestra([&](TFormInser& f) {
      vista = true;
      EXPECT_EQ(!f.BitBtn_EC->isHidden(), c.visibile);
    });
    GestioneElemento(ArchivioClienti, ArchivioClienti->PE, 1, 1, c.consenti);
    EXPECT_TRUE(vista);
  }
  EstrattoContoAperto = false;
}

TEST_F(EditorAnagrafica, ViewingThreeElementsShowsEachInTurn) {
  for (const char* nome : {"Uno", "Due", "Tre"}) Aggiungi(ArchivioClienti, {{1, nome}});
  Ricarica(ArchivioClienti);
  SceltiNellaRicerca(ArchivioClienti,
                     {QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")});
  QStringList visti, etichette;
  porta().gestori[QStringLiteral("FormInser")] = [&](QDialog& d) {
    auto& f = static_cast<TFormInser&>(d);
    visti << f.Valore(0);
    etichette << f.Label1->text();
    EXPECT_FALSE(f.StringGridk2->Modifica());
    // "Ok" moves to the next element; the last one has only "Chiudi".
    if (f.BitBtn1->isHidden()) {
      Clicca(f, QStringLiteral("BitBtn2"));
      return;
    }
    EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Ok"));
    Clicca(f, QStringLiteral("BitBtn1"));
    // The search would open again with "La ricerca in successione": the run ends here.
    porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& r) { r.reject(); };
  };
  RicercaInSuccessioneOk = true;
  GestioneDati(ArchivioClienti, 1);
  EXPECT_EQ(visti,
            (QStringList{QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")}));
  EXPECT_EQ(etichette.value(0), QStringLiteral("Restano 2"));
  EXPECT_FALSE(AnagraficaVariata);
}

TEST_F(EditorAnagrafica, DuplicateModeClosedWithChiudiStopsAfterTheFirstElement) {
  for (const char* nome : {"Uno", "Due"}) Aggiungi(ArchivioClienti, {{1, nome}});
  Ricarica(ArchivioClienti);
  SceltiNellaRicerca(ArchivioClienti, {QStringLiteral("Uno"), QStringLiteral("Due")});
  int mostrate = 0;
  AllaFinestra([&mostrate](TFormInser& f) {
    ++mostrate;
    EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("&Duplica"));
    EXPECT_EQ(f.windowTitle(), PrefissoFinestre + QStringLiteral("Duplica Cliente"));
    Clicca(f, QStringLiteral("BitBtn2"));
  });
  GestioneDati(ArchivioClienti, 4);
  EXPECT_EQ(mostrate, 1);
  EXPECT_FALSE(SalvatoOk);
  EXPECT_EQ(RecordFile(ArchivioClienti).size(), 2u);
}

TEST_F(EditorAnagrafica, DuplicatingSavesACopyAndKeepsTheOriginal) {
  Aggiungi(ArchivioClienti, {{1, "Rossi"}, {3, "Via Po"}});
  Ricarica(ArchivioClienti);
  SceltiNellaRicerca(ArchivioClienti, {QStringLiteral("Rossi")});
  porta().Rispondi(1);  // "Confermi variazione Codice"; "Rossi bis" is no duplicate name
  AllaFinestra([](TFormInser& f) {
    Digita(f, 1, QStringLiteral("Rossi bis"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  GestioneDati(ArchivioClienti, 4);
  EXPECT_TRUE(InseritoComeNuovoOk);
  EXPECT_EQ(Nomi(ArchivioClienti),
            (QStringList{QStringLiteral("Rossi"), QStringLiteral("Rossi bis")}));
  EXPECT_NE(ArchivioClienti->PE->CodiceInt, ArchivioClienti->PE->Psucc->CodiceInt);
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioClienti, ArchivioClienti->PE->Psucc, 3),
            QStringLiteral("Via Po"));
  EXPECT_TRUE(porta().testiMostrati().contains(QStringLiteral("Inserimento effettuato")));
}

TEST_F(EditorAnagrafica, DeletingMarksTheRecordAndTakesTheElementOut) {
  for (const char* nome : {"Uno", "Due", "Tre"}) Aggiungi(ArchivioClienti, {{1, nome}});
  Ricarica(ArchivioClienti);
  SceltiNellaRicerca(ArchivioClienti, {QStringLiteral("Due")});
  AllaFinestra([](TFormInser& f) {
    EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Cancella"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  GestioneDati(ArchivioClienti, 2);
  EXPECT_EQ(Nomi(ArchivioClienti), (QStringList{QStringLiteral("Uno"), QStringLiteral("Tre")}));
  EXPECT_EQ(ArchivioClienti->PE->Psucc->Pprec, ArchivioClienti->PE);
  const auto record = RecordFile(ArchivioClienti);
  ASSERT_EQ(record.size(), 3u);
  EXPECT_EQ(record[1].second, StatoRecordCancellato);
  EXPECT_EQ(record[0].second, StatoRecordValido);
  EXPECT_TRUE(LeggiBufferLog(LogGenerale).contains(QStringLiteral("<034> ")));
}

// "Cancella tutti" on 601 chosen elements: the first is shown and deleted, the rest go
// without the window while the record file is held open and exclusive for the whole batch;
// network mode stays on, one log line names the count.
TEST_F(EditorAnagrafica, AMassDeletionHoldsTheArchiveOnceAndLogsOneLine) {
  constexpr int Quanti = 601;
  {
    ASSERT_TRUE(ApriArchivio(ArchivioClienti, true, false));
    for (int i = 0; i < Quanti; ++i) {
      REC_254 testo;
      PreparaTestoRecord(testo, true);
      ScriviCampoNum(testo, QStringLiteral("Cliente %1").arg(i), ArchivioClienti, 1);
      std::int32_t codice = i + 1;
      ASSERT_GE(AppendAnagrafica(ArchivioClienti, testo.s, codice, false), 0);
    }
    ChiudiArchivio(ArchivioClienti);
  }
  Ricarica(ArchivioClienti);
  ModoReteStazione(false);
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
    ImpostaSelezioneTutti(ArchivioClienti->PE, true);
    SceltaConfermata = true;
    d.accept();
  };
  AllaFinestra([](TFormInser& f) {
    EXPECT_EQ(f.CheckBox3->text(), QStringLiteral("Cancella tutti (601)"));
    f.CheckBox3->setChecked(true);
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  GestioneDati(ArchivioClienti, 2);
  EXPECT_TRUE(ModoRete);
  EXPECT_EQ(ArchivioClienti->PE, nullptr);
  EXPECT_EQ(ArchivioClienti->NUM_APRI, 0);
  const auto record = RecordFile(ArchivioClienti);
  ASSERT_EQ(record.size(), std::size_t(Quanti));
  for (const auto& r : record) EXPECT_EQ(r.second, StatoRecordCancellato) << r.first.toStdString();
  const QString log = LeggiBufferLog(LogGenerale);
  EXPECT_EQ(log.count(QStringLiteral("<037> ")), 1) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral(": 601 elementi")));
  EXPECT_FALSE(log.contains(QStringLiteral("<034> ")));
  // The slot of the archive is free again.
  EXPECT_EQ(BloccaFileMultiUt(SlotMultiUtArchivio(ArchivioClienti), false), 0);
  SbloccaFileMultiUt(SlotMultiUtArchivio(ArchivioClienti), false, false);
}

// Another station changes the record: this one is told which station holds it and can only
// view it; its own change takes the lock for as long as the window is open.
TEST_F(EditorAnagrafica, ARecordHeldByAnotherStationCanOnlyBeViewed) {
  Aggiungi(ArchivioClienti, {{1, "Rossi"}});
  Ricarica(ArchivioClienti);
  ModoReteStazione(false);
  NomeUtentePostazione = QStringLiteral("Anna");
  const QString blocco =
      NomeFileElemento(QStringLiteral("RecArc"), AClienti7, ArchivioClienti->PE->CodiceInt);
  NumPostazione = 3;
  ASSERT_TRUE(BloccoNominatoSemplice(blocco));
  NumPostazione = 2;
  SceltiNellaRicerca(ArchivioClienti, {QStringLiteral("Rossi")});
  porta().Rispondi(2);  // not again
  AllaFinestra([](TFormInser& f) {
    EXPECT_EQ(f.windowTitle(), PrefissoFinestre + QStringLiteral("Visualizza Cliente"));
    EXPECT_FALSE(f.StringGridk2->Modifica());
  });
  GestioneDati(ArchivioClienti, 0);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("L'Archivio Anagrafica risulta occupato dalla postazione N° 3 - Anna. "
                           "Riprovare"));

  NumPostazione = 3;
  ASSERT_TRUE(SbloccaArchivio(blocco));
  NumPostazione = 2;
  NuoviMessaggi();
  bool presoDurante = false;
  AllaFinestra([&](TFormInser& f) {
    EXPECT_EQ(f.windowTitle(), PrefissoFinestre + QStringLiteral("Modifica Cliente"));
    NumPostazione = 3;
    presoDurante = !BloccoNominatoSemplice(blocco);
    NumPostazione = 2;
  });
  GestioneDati(ArchivioClienti, 0);
  EXPECT_TRUE(presoDurante);
  EXPECT_TRUE(porta().messaggi.empty());
  NumPostazione = 3;
  EXPECT_TRUE(BloccoNominatoSemplice(blocco)) << "the editor gave the record back";
}

// A window opened only to view a record held by another station, then switched to modify:
// its save asks for the record's lock as the opening did, and while the other station holds it
// nothing is written and the typed value stays in the window.
TEST_F(EditorAnagrafica, ASaveFromAWindowOpenedToViewTakesTheRecordLock) {
  Aggiungi(ArchivioClienti, {{1, "Rossi"}, {3, "Via Po"}});
  Ricarica(ArchivioClienti);
  ModoReteStazione(false);
  NomeUtentePostazione = QStringLiteral("Anna");
  const QString blocco =
      NomeFileElemento(QStringLiteral("RecArc"), AClienti7, ArchivioClienti->PE->CodiceInt);
  NumPostazione = 3;
  ASSERT_TRUE(BloccoNominatoSemplice(blocco));
  NumPostazione = 2;
  SceltiNellaRicerca(ArchivioClienti, {QStringLiteral("Rossi")});
  porta().Rispondi(2);  // the record held at the opening: not again, view it
  porta().Rispondi(2);  // the record still held at the save: not again
  AllaFinestra([](TFormInser& f) {
    EXPECT_TRUE(ModoVisualizza);
    f.Button_Vis_Mod->click();
    ASSERT_TRUE(ModoModifica);
    Digita(f, 3, QStringLiteral("Via Nuova"));
    Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_TRUE(f.isVisible()) << "the window closed without saving";
    EXPECT_EQ(Valore(f, 3), QStringLiteral("Via Nuova"));
  });
  GestioneDati(ArchivioClienti, 0);
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_EQ(porta().messaggi[1].testo,
            QStringLiteral("L'Archivio Anagrafica risulta occupato dalla postazione N° 3 - Anna. "
                           "Riprovare"));
  Ricarica(ArchivioClienti);
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioClienti, ArchivioClienti->PE, 3),
            QStringLiteral("Via Po"));
  // The lock is still the other station's.
  EXPECT_FALSE(BloccoNominatoSemplice(blocco));
}

// Another writer changes fields of the record while the window is open (another station's
// order, a stock movement): a save writes only the fields the person changed, over the record
// as it is then in the file; after "Salva e continua" the next save writes only what the
// person changed since.
TEST_F(EditorAnagrafica, ASaveKeepsWhatAnotherWriterStoredWhileTheWindowWasOpen) {
  RecArchivio* a = ArchivioClienti;
  for (int numero : {2, 3, 7}) ASSERT_GT(NumCampoAttivo(a, numero), 0) << numero;
  Aggiungi(a, {{1, "Bianchi"}, {2, "Primo"}, {3, "Via Vecchia"}, {7, "Nord"}});
  Ricarica(a);
  ELEM* e = a->PE;
  // One field written straight into the record file, as another station writes it: this
  // station's list does not see it.
  const auto altroScrittore = [a, e](int numero, const QString& valore) {
    ASSERT_TRUE(ApriArchivio(a, true, false));
    std::int32_t codice = 0;
    char stato = 0;
    REC_254 record;
    ASSERT_TRUE(LeggiRecordArchivio(a, e->NUM_REC, codice, stato, record.s));
    ScriviCampoNum(record, valore, a, numero);
    ASSERT_TRUE(AggiornaAnagrafica(a, e->NUM_REC, record.s, true, codice));
    ChiudiArchivio(a);
  };
  const auto nelFile = [a, e](int numero) {
    QString testo;
    EXPECT_TRUE(ApriArchivio(a, true, true));
    LeggiAnagrafica(a, e->NUM_REC, testo);
    ChiudiArchivio(a);
    return LeggiCampoNumPulito(a, REC_254{testo}, numero);
  };
  SceltiNellaRicerca(a, {QStringLiteral("Bianchi")});
  struct Atteso {
    int numero;
    const char* valore;
  };
  const auto controlla = [&](const char* quando, std::initializer_list<Atteso> attesi) {
    for (const Atteso& atteso : attesi)
      EXPECT_EQ(nelFile(atteso.numero).toStdString(), atteso.valore)
          << quando << ", campo " << atteso.numero;
  };
  AllaFinestra([&](TFormInser& f) {
    altroScrittore(7, QStringLiteral("Sud"));
    Digita(f, 3, QStringLiteral("Via Nuova"));
    SalvaEContinua(f);
    controlla("dopo Salva e continua",
              {{1, "Bianchi"}, {2, "Primo"}, {3, "Via Nuova"}, {7, "Sud"}});

    altroScrittore(2, QStringLiteral("Secondo"));
    altroScrittore(3, QStringLiteral("Via Altrui"));
    Digita(f, 7, QStringLiteral("Est"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  GestioneDati(a, 0);
  // The field changed by both keeps the person's value; the others keep the other writer's.
  controlla("dopo Salva", {{1, "Bianchi"}, {2, "Secondo"}, {3, "Via Altrui"}, {7, "Est"}});
  EXPECT_EQ(LeggiCampoElementoNumPulito(a, e, 2), QStringLiteral("Secondo"));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().messaggi[0].testo.toStdString();
}

// A record that another station deleted while the window was open is not written back: the
// person is told and the values stay in the window.
TEST_F(EditorAnagrafica, ASaveOverARecordDeletedMeanwhileWritesNothing) {
  Aggiungi(ArchivioClienti, {{1, "Rossi"}, {3, "Via Po"}});
  Ricarica(ArchivioClienti);
  RecArchivio* a = ArchivioClienti;
  ELEM* e = a->PE;
  SceltiNellaRicerca(a, {QStringLiteral("Rossi")});
  AllaFinestra([&](TFormInser& f) {
    ASSERT_TRUE(ApriArchivio(a, true, false));
    ASSERT_TRUE(CancellaAnagrafica(a, e->NUM_REC));
    ChiudiArchivio(a);
    Digita(f, 3, QStringLiteral("Via Nuova"));
    Clicca(f, QStringLiteral("BitBtn1"));
    EXPECT_TRUE(f.isVisible());
  });
  GestioneDati(a, 0);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.endsWith(
      QStringLiteral("Modifica non riuscita: Cliente cancellato da un'altra postazione, i dati "
                     "restano nella finestra")))
      << porta().messaggi[0].testo.toStdString();
  const auto record = RecordFile(a);
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(record[0].second, StatoRecordCancellato);
}

TEST_F(EditorAnagrafica, AnInsertionHoldsTheArchivesInsertionLock) {
  ModoReteStazione(false);
  const QString blocco = NomeFileElemento(QStringLiteral("RecArc"), AClienti7, 0);
  bool preso = false;
  AllaFinestra([&](TFormInser&) {
    NumPostazione = 3;
    preso = !BloccoNominatoSemplice(blocco);
    NumPostazione = 2;
  });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
  EXPECT_TRUE(preso);
  NumPostazione = 3;
  EXPECT_TRUE(BloccoNominatoSemplice(blocco));
}

TEST_F(EditorAnagrafica, ProtectedAndMandatoryFieldsWhenTheCursorLeavesThem) {
  Aggiungi(ArchivioClienti, {{1, "Rossi"}, {3, "Via Po"}});
  Ricarica(ArchivioClienti);
  const int pos3 = NumCampoAttivo(ArchivioClienti, 3);
  const int pos4 = NumCampoAttivo(ArchivioClienti, 4);
  ArchivioClienti->DatiCampi[std::size_t(pos3)].MODIF = 2;
  ArchivioClienti->DatiCampi[std::size_t(pos4)].MODIF = 3;
  SceltiNellaRicerca(ArchivioClienti, {QStringLiteral("Rossi")});
  AllaFinestra([&](TFormInser& f) {
    const int riga3 = f.RigaPosizione(pos3);
    const int riga4 = f.RigaPosizione(pos4);
    f.StringGridk2->setCurrentCell(riga3, 2);
    f.StringGridk2->ImpostaCella(2, riga3, QStringLiteral("Via Nuova"));
    f.StringGridk2->setCurrentCell(riga4, 2);
    EXPECT_EQ(f.Valore(riga3), QStringLiteral("Via Po"));
    f.StringGridk2->setCurrentCell(0, 2);
  });
  GestioneDati(ArchivioClienti, 0);
  const QStringList testi = porta().testiMostrati();
  EXPECT_TRUE(testi.contains(QStringLiteral("Errore: Campo \"") +
                             LeggiNomeCampoNum(ArchivioClienti, 3) +
                             QStringLiteral("\" non modificabile (sbloccabile da Archivi ... "
                                            "Dati Campi)")))
      << testi.join('\n').toStdString();
  EXPECT_TRUE(testi.contains(QStringLiteral("Errore: Campo \"") +
                             LeggiNomeCampoNum(ArchivioClienti, 4) +
                             QStringLiteral("\" obbligatorio")))
      << testi.join('\n').toStdString();
}

TEST_F(EditorAnagrafica, TwoFormulasThatFeedEachOtherStop) {
  Aggiungi(ArchivioClienti, {{1, "Bianchi"}});
  Ricarica(ArchivioClienti);
  const int pos3 = NumCampoAttivo(ArchivioClienti, 3);
  const int pos4 = NumCampoAttivo(ArchivioClienti, 4);
  const QString nome3 = LeggiNomeCampo(ArchivioClienti, pos3).toUpper();
  const QString nome4 = LeggiNomeCampo(ArchivioClienti, pos4).toUpper();
  ArchivioClienti->DatiCampi[std::size_t(pos3)].LFORM =
      QStringLiteral("=[") + nome4 + QStringLiteral("]x");
  ArchivioClienti->DatiCampi[std::size_t(pos4)].LFORM =
      QStringLiteral("=[") + nome3 + QStringLiteral("]y");
  AllaFinestra([&](TFormInser& f) {
    Digita(f, 1, QStringLiteral("Rossi"));
    EXPECT_LE(Valore(f, 3).size(), ArchivioClienti->DatiCampi[std::size_t(pos3)].LunghCampo);
  });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
}

TEST_F(EditorAnagrafica, ConsecutiveArticlesCarryTheirOwnCodes) {
  ArchivioArticoli->DAT.InserCodAutoOk = true;
  ArchivioArticoli->DAT.NUMC_CODICE_AUT = NumCampoAttivo(ArchivioArticoli, 1);
  ArchivioArticoli->DAT.LUNG_CODICE_AUT = 4;
  ASSERT_TRUE(SalvaDatiArchivio(ArchivioArticoli));
  SchedaInsSuccessioneOk = false;
  SchedaAzzeraDopoInsOk = false;
  AllaFinestra([](TFormInser& f) {
    EXPECT_EQ(Valore(f, 1), QStringLiteral("0001"));
    Digita(f, 3, QStringLiteral("Vite"));
    f.CheckBox_InsN->setChecked(true);
    f.SpinEdit_InsN->setValue(3);
    ASSERT_FALSE(f.CheckBox_Cod->isHidden());
    f.CheckBox_Cod->setChecked(true);
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  InserisciAnagrafica(ArchivioArticoli, false, true, nullptr, false, false);
  EXPECT_TRUE(porta().testiMostrati().isEmpty())
      << porta().testiMostrati().join('\n').toStdString();
  QStringList descrizioni;
  for (const ELEM* e = ArchivioArticoli->PE; e != nullptr; e = e->Psucc)
    descrizioni << LeggiCampoElementoNumPulito(ArchivioArticoli, e, 1) + QLatin1Char(':') +
                       LeggiCampoElementoNumPulito(ArchivioArticoli, e, 3);
  EXPECT_EQ(descrizioni,
            (QStringList{QStringLiteral("0001:Vite 0001"), QStringLiteral("0002:Vite 0002"),
                         QStringLiteral("0003:Vite 0003")}));
}

// Two articles typed in, then the first opened by "Modifica" and closed untouched: the cell the
// previous window was left on is not taken for a change, so no "Salvare le modifiche".
TEST_F(EditorAnagrafica, ARecordOpenedAfterInsertionsAndClosedUntouchedAsksNothing) {
  SchedaInsSuccessioneOk = false;
  for (const auto& [codice, prezzo] : {std::pair{"BUL-10", "12,50"}, std::pair{"STF-20", "4,80"}}) {
    AllaFinestra([codice, prezzo](TFormInser& f) {
      Digita(f, 1, QLatin1String(codice));
      Digita(f, 3, QStringLiteral("Articolo ") + QLatin1String(codice));
      Digita(f, 6, QLatin1String(prezzo));
      Clicca(f, QStringLiteral("BitBtn1"));
    });
    InserisciAnagrafica(ArchivioArticoli, false, true, nullptr, false, false);
  }
  ASSERT_EQ(Nomi(ArchivioArticoli), (QStringList{"BUL-10", "STF-20"}));
  for (const char* codice : {"BUL-10", "STF-20"}) {
    SceltiNellaRicerca(ArchivioArticoli, {QLatin1String(codice)});
    bool modificati = true;
    AllaFinestra([&modificati](TFormInser& f) {
      modificati = DatiModificatiOk;
      Clicca(f, QStringLiteral("BitBtn2"));
    });
    GestioneDati(ArchivioArticoli, 0);
    EXPECT_FALSE(modificati) << codice;
    EXPECT_FALSE(AnagraficaVariata) << codice;
  }
  EXPECT_TRUE(porta().testiMostrati().isEmpty())
      << porta().testiMostrati().join('\n').toStdString();
}

TEST_F(EditorAnagrafica, CopyingAnArticleWithQuantitiesClearedLeavesTheOriginal) {
  Aggiungi(ArchivioArticoli, {{1, "A1"}, {3, "Vite"}, {22, "15"}, {21, "10"}});
  Ricarica(ArchivioArticoli);
  ArchivioArticoli->DAT.InserCodAutoOk = false;
  SceltiNellaRicerca(ArchivioArticoli, {QStringLiteral("A1")});
  porta().Rispondi(1);  // "Confermi variazione Codice a Barre"
  porta().Rispondi(1);  // the duplicate of the code
  AllaFinestra([](TFormInser& f) {
    f.CheckBox_Qta->setChecked(true);
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  GestioneDati(ArchivioArticoli, 4);
  ASSERT_EQ(Nomi(ArchivioArticoli).size(), 2) << porta().testiMostrati().join('\n').toStdString();
  const ELEM* originale = ArchivioArticoli->PE;
  const ELEM* copia = originale->Psucc;
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, originale, 22), QStringLiteral("15"));
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, copia, 22), QString());
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, copia, 21), QString());
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, copia, 3), QStringLiteral("Vite"));
  // The copy took a new internal barcode.
  EXPECT_NE(LeggiCampoElementoNumPulito(ArchivioArticoli, copia, 2),
            LeggiCampoElementoNumPulito(ArchivioArticoli, originale, 2));
}

// The support totals of the log go into the fields after "Fatturato": count, time, code (and
// the mail mark in the fifteenth), summary with its colour mark, amounts, reference date.
TEST_F(EditorAnagrafica, SupportTotalsAreWrittenIntoTheirFields) {
  Aggiungi(ArchivioClienti, {{1, "ROSSI"}});
  Ricarica(ArchivioClienti);
  const int base = NumCampoAttivo(ArchivioClienti, 28);
  SceltiNellaRicerca(ArchivioClienti, {QStringLiteral("ROSSI")});
  AllaFinestra([base](TFormInser& f) {
    f.ImpostaCampoPosizione(base + 15, QStringLiteral("MaM"));
    TotaliHotLine t;
    t.tipo = 5;
    t.numero = 3;
    t.secondi = 125;
    t.secondiDisponibili = 600;
    t.residuo = 20;
    t.codice = QStringLiteral("H1");
    EXPECT_TRUE(ScriviTotaliSostegno(f, t));
    const auto campo = [&f, base](int k) {
      return f.StringGridk1->Cella(0, base + k - 1).trimmed();
    };
    // (In the default customers' layout the third field after 28 is 31, which then takes the
    // reference date.)
    EXPECT_EQ(campo(1), QStringLiteral("3"));
    EXPECT_EQ(campo(2), QStringLiteral("2:05"));
    EXPECT_EQ(campo(15), QStringLiteral("Ma"));
    EXPECT_EQ(f.ValoreCampoNum(31), QStringLiteral("01/01/1999"));
    EXPECT_TRUE(DatiModificatiOk);
  });
  GestioneDati(ArchivioClienti, 0);
}

TEST_F(EditorAnagrafica, TheArchivedFilesFolderIsMadeForTheElement) {
  Aggiungi(ArchivioClienti, {{1, "ROSSI"}, {8, "C042"}});
  Ricarica(ArchivioClienti);
  SceltiNellaRicerca(ArchivioClienti, {QStringLiteral("ROSSI")});
  AllaFinestra([](TFormInser& f) {
    EXPECT_TRUE(f.ToolButton20->toolTip().startsWith(QStringLiteral("Crea la cartella")));
    Clicca(f, QStringLiteral("ToolButton20"));
    EXPECT_TRUE(f.ToolButton20->toolTip().startsWith(QStringLiteral("Apre la cartella")));
  });
  GestioneDati(ArchivioClienti, 0);
  EXPECT_TRUE(QFileInfo(DirArchivi + QStringLiteral("/File_Archiviati/Clienti/C042")).isDir());
}

// The print of the element's data stores the element and its archive for an e-mail sent from
// the preview, and clears them when the print ends, with nothing of the office tools installed.
TEST_F(EditorAnagrafica, ThePrintPresetsTheElementForTheMailWithNothingInstalled) {
  Aggiungi(ArchivioClienti, {{1, "ROSSI"}});
  Ricarica(ArchivioClienti);
  const ELEM* rossi = Elemento(ArchivioClienti, QStringLiteral("ROSSI"));
  ASSERT_NE(rossi, nullptr);
  AzzeraServiziPannelli();
  const ELEM* elemento = nullptr;
  const RecArchivio* archivio = nullptr;
  int stampe = 0;
  ServiziPannelli().AnteprimaGrigliaRecord = [&](const TabellaTesto&, const QString&,
                                                 const QString&) {
    ++stampe;
    elemento = ElementoEmail;
    archivio = ArchivioEmail;
  };
  SceltiNellaRicerca(ArchivioClienti, {QStringLiteral("ROSSI")});
  AllaFinestra([](TFormInser& f) { Clicca(f, QStringLiteral("ToolButton19")); });
  GestioneDati(ArchivioClienti, 0);
  EXPECT_EQ(stampe, 1);
  EXPECT_EQ(elemento, rossi);
  EXPECT_EQ(archivio, ArchivioClienti);
  EXPECT_EQ(ElementoEmail, nullptr);
  EXPECT_EQ(ArchivioEmail, nullptr);
  EXPECT_FALSE(porta().testiMostrati().join('\n').contains(QStringLiteral("non disponibile")))
      << porta().testiMostrati().join('\n').toStdString();
}

// The search window's "D. Base" filter keeps the articles whose record of the bills' key file
// ("DbaseN_" + the registry's number + ".KEY", one 4-byte first record per internal code,
// 99999999 for none) names a bill, with nothing of the warehouse installed.
TEST_F(EditorAnagrafica, TheBillFilterReadsTheKeyFileWithNothingInstalled) {
  Aggiungi(ArchivioArticoli, {{1, "A001"}});
  Aggiungi(ArchivioArticoli, {{1, "A002"}});
  Aggiungi(ArchivioArticoli, {{1, "A003"}});
  Ricarica(ArchivioArticoli);
  ELEM* conDistinta = Elemento(ArchivioArticoli, QStringLiteral("A001"));
  ELEM* senza = Elemento(ArchivioArticoli, QStringLiteral("A002"));
  ELEM* oltre = Elemento(ArchivioArticoli, QStringLiteral("A003"));
  ASSERT_TRUE(conDistinta != nullptr && senza != nullptr && oltre != nullptr);
  AzzeraServiziRicerca();
  DistintaBaseSuCampoIdOk = false;
  // Records 0 .. the highest code of the first two; the third article lies past the end.
  const qint32 ultimo = std::max(conDistinta->CodiceInt, senza->CodiceInt);
  ASSERT_LT(ultimo, oltre->CodiceInt);
  QByteArray chiavi((ultimo + 1) * 4, '\0');
  const auto scrivi = [&chiavi](qint32 indice, qint32 valore) {
    qToLittleEndian<qint32>(valore, chiavi.data() + indice * 4);
  };
  for (qint32 i = 0; i <= ultimo; ++i) scrivi(i, 99999999);
  scrivi(conDistinta->CodiceInt, 7);
  const QString percorso = DirArchivi + QStringLiteral("/DbaseN_") +
                           QString::number(ArchivioArticoli->NUMARCH) + QStringLiteral(".KEY");
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(chiavi), chiavi.size());
  f.close();
  FiltraDistintaBase(ArchivioArticoli);
  EXPECT_TRUE(conDistinta->ValidoGrd);
  EXPECT_FALSE(senza->ValidoGrd);
  EXPECT_FALSE(oltre->ValidoGrd);
  // No key file: no article has a bill.
  ASSERT_TRUE(QFile::remove(percorso));
  FiltraDistintaBase(ArchivioArticoli);
  EXPECT_FALSE(conDistinta->ValidoGrd);
}

// The window keeps its size per archive from one showing to the next.
TEST_F(EditorAnagrafica, TheWindowKeepsItsSizePerArchive) {
  QSize data;
  AllaFinestra([&data](TFormInser& f) {
    f.resize(f.width() + 37, f.height() + 23);
    data = f.size();
    Clicca(f, QStringLiteral("BitBtn2"));
  });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
  QSize vista;
  AllaFinestra([&vista](TFormInser& f) { vista = f.size(); });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
  EXPECT_EQ(vista, data);
  // Another archive has a size of its own.
  AllaFinestra([&vista](TFormInser& f) { vista = f.size(); });
  InserisciAnagrafica(ArchivioFornitori, false, true, nullptr, false, false);
  EXPECT_NE(vista, data);
}

// A blank value links a file chosen for it; a name longer than the field is refused.
TEST_F(EditorAnagrafica, ABlankValueLinksAChosenFile) {
  RecArchivio* a = ArchivioClienti;
  Aggiungi(a, {{1, "ROSSI"}});
  Ricarica(a);
  const QString file = DirDati + QStringLiteral("/contratto.pdf");
  porta().fileScelti = {file, file};
  SceltiNellaRicerca(a, {QStringLiteral("ROSSI")});
  AllaFinestra([&](TFormInser& f) {
    // The longest and the shortest field of the main grid.
    int lunga = 0, corta = 0;
    const auto lunghezza = [&f, a](int riga) {
      return a->DatiCampi[std::size_t(f.PosizioneRiga(riga))].LunghCampo;
    };
    for (int r = 1; r < f.StringGridk2->rowCount(); ++r) {
      if (lunghezza(r) > lunghezza(lunga)) lunga = r;
      if (lunghezza(r) < lunghezza(corta)) corta = r;
    }
    ASSERT_LE(file.size(), lunghezza(lunga));
    ASSERT_GT(file.size(), lunghezza(corta));
    f.ImpostaValore(lunga, QString());
    f.StringGridk2->setCurrentCell(lunga, 2);
    Clicca(f, QStringLiteral("ToolButton_Link"));
    EXPECT_EQ(f.Valore(lunga), file);
    EXPECT_TRUE(DatiModificatiOk);
    f.ImpostaValore(corta, QString());
    f.StringGridk2->setCurrentCell(corta, 2);
    Clicca(f, QStringLiteral("ToolButton_Link"));
    EXPECT_TRUE(f.Valore(corta).isEmpty())
        << f.Valore(corta).toStdString() << " " << f.StringGridk2->Cella(1, corta).toStdString();
  });
  GestioneDati(a, 0);
  EXPECT_TRUE(
      porta().testiMostrati().join('\n').contains(QStringLiteral("il file non è stato collegato")));
}

}  // namespace
}  // namespace qo
