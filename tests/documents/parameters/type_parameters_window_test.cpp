#include "document_parameters/type_parameters_window.h"

#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/document_mail_texts.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "platform/rtf_codec.h"
#include "registry/archive/archive_context.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include <functional>
#include <map>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;
using test::Scrivi;

class ParametriFinestraTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    test::AmbienteTest::SetUp();
    ImpostaBollettario(TipoDocFattura, 0);
    AnnoLavoro = 2024;
    OrdineColonnePersDefaultOk = false;
    OrdineColonneDefault.clear();
    StatoMarcaInstallazione = 1;
    ArchivioClienti = &clienti_;
    ArchivioFornitori = &fornitori_;
    AzzeraParamDoc();
  }
  void TearDown() override {
    ArchivioClienti = nullptr;
    ArchivioFornitori = nullptr;
    test::AmbienteTest::TearDown();
  }

  // Opens the window of a type with the handler, and returns the result.
  bool Apri(int tipo, std::function<void(TFormSysFat&)> azioni) {
    porta().gestori[QStringLiteral("TFormSysFat")] = [azioni](QDialog& f) {
      azioni(static_cast<TFormSysFat&>(f));
    };
    return ApriParametriDocumento(tipo);
  }
  static QStringList Righe(const QString& percorso) {
    QStringList righe;
    EXPECT_TRUE(platform::LeggiRigheTesto(percorso, righe));
    return righe;
  }
  static QStringList RigheFixture(const char* nome) {
    return Righe(
        test::PercorsoFixture(QStringLiteral("documents/parametri_tipo/") + QLatin1String(nome)));
  }
  static void Radio(TFormSysFat& f, const char* nome, int indice) {
    Controllo<platform::GruppoRadio>(f, QLatin1String(nome))->Pulsante(indice)->click();
  }
  static void Spunta(TFormSysFat& f, const char* nome, bool on) {
    auto* b = Controllo<QCheckBox>(f, QLatin1String(nome));
    if (b->isChecked() != on) b->click();
  }
  // The lines of the saved file that differ from the image, as line number -> text.
  static std::map<int, QString> Differenze(const QStringList& file, const QStringList& immagine) {
    std::map<int, QString> d;
    for (int i = 0; i < qMax(file.size(), immagine.size()); ++i)
      if (file.value(i) != immagine.value(i)) d[i + 1] = file.value(i);
    return d;
  }

  RecArchivio clienti_;
  RecArchivio fornitori_;
};

// "OK" with nothing changed writes the defaults back, except the values the pages store in
// their own form: the five payment flags, the partial code shown as "PARZ", the mask of the
// printed modules (module 1, the default, is checked), the e-invoice code type that an empty
// text becomes and the default column order; and the values a load adjusts (description width
// 60, the progression and VAT-number checks 1 for invoices).
TEST_F(ParametriFinestraTest, OkSenzaModificheRiscriveIPredefiniti) {
  EXPECT_TRUE(Apri(TipoDocFattura, [](TFormSysFat& f) {
    EXPECT_EQ(f.PaginaAttiva(), 10);
    EXPECT_EQ(f.TestoPercorso(), QStringLiteral("Inizializza"));
    Clicca(f, QStringLiteral("BitBtn_Ok"));
  }));
  const std::map<int, QString> attese = {
      {123, QStringLiteral("SSSSN")},
      {150, QStringLiteral("PARZ")},
      {206, QStringLiteral("32")},
      {234, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`")},
      {261, QStringLiteral("Codice Art. Cliente")},
      {475, QStringLiteral("60")},
      {513, QStringLiteral("1")},
      {557, QStringLiteral("1")},
  };
  EXPECT_EQ(Differenze(Righe(NomeFileSysDoc(1)), RigheFixture("fattura_nuovo.dat")), attese);
  EXPECT_TRUE(porta().messaggi.empty());
}

// One control on every page of an invoice, then "OK": the file holds each value on the line
// of the file's layout, and nothing else changed.
TEST_F(ParametriFinestraTest, OgniPaginaSalvataSullaSuaRiga) {
  // Transfers use the target's parameters, so that an invoice's transfer options are enabled.
  TrasferimentoParamDestOk = true;
  EXPECT_TRUE(Apri(TipoDocFattura, [](TFormSysFat& f) {
    Scrivi(f, QStringLiteral("NomeDocumento"), QStringLiteral("Fattura accompagnatoria"));  // 10
    Radio(f, "CassaPrevidenza", 2);                                                         // 11
    Scrivi(f, QStringLiteral("PercContributi"), QStringLiteral("4"));
    f.GrigliaDatiAggiuntivi->ImpostaCella(1, 7, QStringLiteral("Causale trasporto"));  // 12
    f.GrigliaDatiAggiuntivi->ImpostaCella(2, 7, QStringLiteral("Vendita"));
    Controllo<QLineEdit>(f, QStringLiteral("Edit_Oggetto"))
        ->setText(QStringLiteral("Fattura"));                                 // 13
    f.GrigliaDatiFE->ImpostaCella(2, 3, QStringLiteral("Causale di prova"));  // 14
    f.GrigliaDatiFE->ImpostaCella(3, 3, QStringLiteral("S"));
    Spunta(f, "CodiceArticoloFEOk", false);                              // 15
    Controllo<QSpinBox>(f, QStringLiteral("NumeroCopie"))->setValue(3);  // 20
    for (int n = 1; n <= 6; ++n)                                         // 21
      Spunta(f, QStringLiteral("CheckBox_Modulo%1").arg(n).toLatin1().constData(),
             n == 2 || n == 4);
    Controllo<QComboBox>(f, QStringLiteral("DigitaFinoA"))->setCurrentIndex(3);  // 30
    Spunta(f, "BolliAutomatici", true);                                          // 31
    Radio(f, "OrdineRiepilogo", 4);                                              // 32
    Radio(f, "CriterioDuplicati", 5);                                            // 33
    Spunta(f, "FasiLavorazioneOk", true);                                        // 60
    Controllo<QComboBox>(f, QStringLiteral("FasiLavorazione"))->setCurrentIndex(1);
    Radio(f, "TipoScontoDettaglio", 5);  // 61
    Radio(f, "GruppiScontoQuantita", 1);
    Radio(f, "GestioneListiniPers", 4);    // 62
    Radio(f, "DatiAggiuntiviTrasf", 2);    // 63
    Spunta(f, "OrdineColonnePers", true);  // 64
    f.GrigliaOrdineColonne->setCurrentCell(1, 1);
    f.SpostaOrdineColonna(false);
    Radio(f, "ScontoFE", 2);  // 65
    Clicca(f, QStringLiteral("BitBtn_Ok"));
  }));
  const std::map<int, QString> attese = {
      {1, QStringLiteral("Fattura accompagnatoria")},
      {24, QStringLiteral("Causale trasporto")},
      {25, QStringLiteral("Vendita")},
      {109, QStringLiteral("5")},
      {110, QStringLiteral("3")},
      {113, QStringLiteral("3")},
      {123, QStringLiteral("SSSSN")},
      {134, QStringLiteral("2")},
      {146, QStringLiteral("-4")},
      {150, QStringLiteral("PARZ")},
      {154, QStringLiteral("4")},
      {155, QStringLiteral("2")},
      {158, QStringLiteral("1")},
      {166, QStringLiteral("1")},
      {206, QStringLiteral("20")},
      {209, QStringLiteral("2")},
      {215, QStringLiteral("2")},
      {220, QStringLiteral("4")},
      {233, QStringLiteral("1")},
      {234, QStringLiteral("BACDEFGHIJKLMNOPQRSTUVWXYZ[")},
      {260, QString()},
      {261, QStringLiteral("Codice Art. Cliente")},
      {266, QStringLiteral("Causale di prova")},
      {267, QStringLiteral("1")},
      {461, QStringLiteral("5")},
      {474, QStringLiteral("2")},
      {475, QStringLiteral("60")},
      {513, QStringLiteral("1")},
      {557, QStringLiteral("1")},
  };
  EXPECT_EQ(Differenze(Righe(NomeFileSysDoc(1)), RigheFixture("fattura_nuovo.dat")), attese);
  EXPECT_EQ(Righe(NomeFileDatiEmail(TipoDocFattura, 0)).value(0), QStringLiteral("Fattura"));
  // The set holds the file's values.
  EXPECT_EQ(PercContributi, -4.0);
  EXPECT_EQ(OrdineColonne, QStringLiteral("BACDEFGHIJKLMNOPQRSTUVWXYZ["));
}

// "Annulla" after changes leaves the file and the set as they were.
TEST_F(ParametriFinestraTest, AnnullaLasciaFileEParametri) {
  ASSERT_TRUE(CaricaParamDoc(TipoDocFattura, 0, NomeFileSysDoc(TipoDocFattura)));
  const QByteArray prima = test::LeggiFile(NomeFileSysDoc(1));
  EXPECT_FALSE(Apri(TipoDocFattura, [](TFormSysFat& f) {
    Scrivi(f, QStringLiteral("NomeDocumento"), QStringLiteral("Altro"));
    Controllo<QSpinBox>(f, QStringLiteral("NumeroCopie"))->setValue(5);
    Clicca(f, QStringLiteral("BitBtn_Annulla"));
  }));
  EXPECT_EQ(test::LeggiFile(NomeFileSysDoc(1)), prima);
  EXPECT_EQ(NumeroCopie, 1);
  EXPECT_NE(NomeDocumento, QStringLiteral("Altro"));
  EXPECT_FALSE(platform::EsisteFile(NomeFileDatiEmail(TipoDocFattura, 0)));
}

// A parameter file that cannot be written is reported, and the window stays open with what
// was typed; a second "OK" saves it.
TEST_F(ParametriFinestraTest, ScritturaFallitaSegnalataEFinestraApertaConLeModifiche) {
  ASSERT_TRUE(CaricaParamDoc(TipoDocFattura, 0, NomeFileSysDoc(TipoDocFattura)));
  const QByteArray prima = test::LeggiFile(NomeFileSysDoc(1));
  EXPECT_TRUE(Apri(TipoDocFattura, [&](TFormSysFat& f) {
    Controllo<QSpinBox>(f, QStringLiteral("NumeroCopie"))->setValue(4);
    {
      test::DiscoPieno pieno(64);
      Clicca(f, QStringLiteral("BitBtn_Ok"));
    }
    EXPECT_EQ(f.result(), 0);
    EXPECT_FALSE(f.ok);
    EXPECT_FALSE(porta().messaggi.empty());
    EXPECT_EQ(test::LeggiFile(NomeFileSysDoc(1)), prima);
    EXPECT_EQ(Controllo<QSpinBox>(f, QStringLiteral("NumeroCopie"))->value(), 4);
    Clicca(f, QStringLiteral("BitBtn_Ok"));
    EXPECT_TRUE(f.ok);
  }));
  EXPECT_EQ(NumeroCopie, 4);
  EXPECT_EQ(Righe(NomeFileSysDoc(1)).value(112), QStringLiteral("4"));
}

// The mail file that cannot be written is reported too, and the window stays open.
TEST_F(ParametriFinestraTest, TestoEmailNonScrittoSegnalato) {
  ASSERT_TRUE(QDir().mkpath(NomeFileDatiEmail(TipoDocFattura, 0)));  // a folder where the file should go
  EXPECT_FALSE(Apri(TipoDocFattura, [&](TFormSysFat& f) {
    Clicca(f, QStringLiteral("BitBtn_Ok"));
    EXPECT_EQ(f.result(), 0);
    ASSERT_EQ(porta().testiMostrati().size(), 1);
    EXPECT_TRUE(porta().testiMostrati().front().contains(QStringLiteral("testo dell'email")));
    Clicca(f, QStringLiteral("BitBtn_Annulla"));
  }));
}

// "OK" keeps the "To" addresses and the quick choices that the mail window saved in the
// type's mail file, and writes the page's subject, Cc and Ccn.
TEST_F(ParametriFinestraTest, OkConservaIDestinatariDelFileEmail) {
  test::ScriviFile(NomeFileDatiEmail(TipoDocFattura, 0), test::LeggiFile(test::PercorsoFixture(QStringLiteral(
                                            "documents/testo_email/tipo_fattura.dat"))));
  EmailA.clear();
  EXPECT_TRUE(Apri(TipoDocFattura, [](TFormSysFat& f) {
    f.AttivaPagina(13);
    EXPECT_EQ(Controllo<QLineEdit>(f, QStringLiteral("Edit_Oggetto"))->text(),
              QStringLiteral("Invio Fattura – è pronta"));
    EXPECT_TRUE(f.RichEdit_Email->toPlainText().contains(QStringLiteral("Importo € 10,00")));
    EXPECT_TRUE(Controllo<QCheckBox>(f, QStringLiteral("CheckBox_Cc"))->isChecked());
    Controllo<QLineEdit>(f, QStringLiteral("Edit_Oggetto"))
        ->setText(QStringLiteral("Nuovo oggetto"));
    Controllo<QLineEdit>(f, QStringLiteral("Edit_Ccn"))
        ->setText(QStringLiteral("copia@esempio.it"));
    Controllo<QCheckBox>(f, QStringLiteral("CheckBox_Ccn"))->setChecked(true);
    Clicca(f, QStringLiteral("BitBtn_Ok"));
  }));
  const TestoEmailDoc t = LeggiFileDatiEmail(NomeFileDatiEmail(TipoDocFattura, 0), 1);
  EXPECT_EQ(t.oggetto, QStringLiteral("Nuovo oggetto"));
  EXPECT_EQ(t.a, QStringLiteral("cliente@esempio.it"));
  EXPECT_EQ(t.scelteRapide, QStringLiteral("Rossi|Bianchi|"));
  EXPECT_TRUE(t.ccOk);
  EXPECT_EQ(t.cc, QStringLiteral("ufficio@esempio.it"));
  EXPECT_TRUE(t.ccnOk);
  EXPECT_EQ(t.ccn, QStringLiteral("copia@esempio.it"));
  // The body went through the rich-text editor and is read back the same.
  QTextDocument corpo;
  ASSERT_TRUE(platform::LeggiRtf(platform::AWindows1252(t.corpo), corpo));
  EXPECT_TRUE(corpo.toPlainText().contains(QStringLiteral("Gentile Cliente,")));
  EXPECT_TRUE(corpo.toPlainText().contains(QStringLiteral("Importo € 10,00")));
}

// A missing mail file: the page shows the type's defaults and the first "OK" writes them.
TEST_F(ParametriFinestraTest, PrimoOkScriveIlTestoEmailPredefinito) {
  EXPECT_TRUE(Apri(4, [](TFormSysFat& f) {
    EXPECT_EQ(Controllo<QLineEdit>(f, QStringLiteral("Edit_Oggetto"))->text(),
              QStringLiteral("Invio Preventivo in Pdf"));
    Clicca(f, QStringLiteral("BitBtn_Ok"));
  }));
  const QStringList righe = Righe(NomeFileDatiEmail(4, 0));
  EXPECT_EQ(righe.value(0), QStringLiteral("Invio Preventivo in Pdf"));
  EXPECT_EQ(righe.value(5), QString());
  EXPECT_EQ(righe.value(67), QStringLiteral("ScNf349ilVx9Ukj"));
  EXPECT_EQ(righe.last(), QStringLiteral("ScNf349ilVx9Ukj"));
}

// The flat-rate command fills the stamp duty of page 14 and 65; the modules without a box
// checked store module 1 and no mask; a module-name row outside 1-33 stores 0.
TEST_F(ParametriFinestraTest, RegimeForfettarioModuliECampoNomeModulo) {
  EXPECT_TRUE(Apri(TipoDocFattura, [](TFormSysFat& f) {
    Clicca(f, QStringLiteral("ButtonRegimeForfettario"));
    for (int n = 1; n <= 6; ++n)
      Spunta(f, QStringLiteral("CheckBox_Modulo%1").arg(n).toLatin1().constData(), false);
    Spunta(f, "CampoNomeModuloOk", true);
    EXPECT_EQ(Controllo<QSpinBox>(f, QStringLiteral("CampoNomeModulo"))->value(), 30);
    Controllo<QSpinBox>(f, QStringLiteral("CampoNomeModulo"))->setValue(34);
    Clicca(f, QStringLiteral("BitBtn_Ok"));
  }));
  const QStringList righe = Righe(NomeFileSysDoc(1));
  EXPECT_EQ(righe.value(261), QStringLiteral("2,00"));  // line 262: answer of e-invoice row 1
  EXPECT_EQ(righe.value(477), QStringLiteral("77,47"));
  EXPECT_EQ(righe.value(478), QStringLiteral("1"));
  EXPECT_EQ(ModuloPredefinito, 1);
  EXPECT_EQ(ModuliDaStampare, 0);
  EXPECT_EQ(CampoNomeModulo, 0);
  for (int r = 1; r <= 33; ++r)
    EXPECT_NE(NomeDatoAggiuntivo[r], QStringLiteral("Modulo di Stampa"));
}

// Withholding fund Enasarco with 4 % stores -4; reopening shows 4 and Enasarco.
TEST_F(ParametriFinestraTest, EnasarcoMostratoInValoreAssoluto) {
  ASSERT_TRUE(CaricaParamDoc(TipoDocFattura, 0, NomeFileSysDoc(TipoDocFattura)));
  PercContributi = -4;
  CassaPrevidenza = 2;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(1)));
  EXPECT_FALSE(Apri(TipoDocFattura, [](TFormSysFat& f) {
    EXPECT_EQ(Controllo<QLineEdit>(f, QStringLiteral("PercContributi"))->text(),
              QStringLiteral("4"));
    EXPECT_EQ(Controllo<platform::GruppoRadio>(f, QStringLiteral("CassaPrevidenza"))->ItemIndex(),
              2);
    Clicca(f, QStringLiteral("BitBtn_Annulla"));
  }));
}

// Types without electronic invoices show neither the e-invoice pages nor the e-document list,
// and store the e-document flag 0.
TEST_F(ParametriFinestraTest, PreventivoSenzaFatturaElettronica) {
  EXPECT_TRUE(Apri(TipoDocPreventivo, [](TFormSysFat& f) {
    QStringList testi;
    for (QTreeWidgetItemIterator it(f.TreeView1); *it; ++it) testi << (*it)->text(0);
    EXPECT_FALSE(testi.contains(QStringLiteral("Dati Fattura Elettronica")));
    EXPECT_FALSE(testi.contains(QStringLiteral("Fattura Elettronica")));
    EXPECT_FALSE(f.AttivaPagina(14));
    EXPECT_FALSE(f.AttivaPagina(65));
    EXPECT_FALSE(f.Stato(QStringLiteral("DocumentoElettronicoIniz")).visibile);
    EXPECT_FALSE(f.Stato(QStringLiteral("PecCc")).visibile);
    Clicca(f, QStringLiteral("BitBtn_Ok"));
  }));
  EXPECT_EQ(DocumentoElettronicoIniz, 0);
}

// For a delivery note "Sempre bloccata" is shown for 2 and locked unless the reserved
// commands are on.
TEST_F(ParametriFinestraTest, ModificaTrasferitiDelDdt) {
  ASSERT_TRUE(CaricaParamDoc(TipoDocDdt, BollettarioCorrente(TipoDocDdt), NomeFileSysDoc(2)));
  ModificaTrasferiti = 2;
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(2)));
  for (bool riservati : {false, true}) {
    ComandiRiservatiOk = riservati;
    EXPECT_FALSE(Apri(TipoDocDdt, [riservati](TFormSysFat& f) {
      auto* g = Controllo<platform::GruppoRadio>(f, QStringLiteral("ModificaTrasferiti"));
      EXPECT_EQ(g->title(), QStringLiteral(" Modifica dei Documenti contabilizzati/trasferiti "));
      EXPECT_EQ(g->Voci().value(g->ItemIndex()), QStringLiteral("Sempre bloccata"));
      EXPECT_EQ(f.Stato(QStringLiteral("ModificaTrasferiti")).abilitato, riservati);
      Clicca(f, QStringLiteral("BitBtn_Annulla"));
    }));
  }
}

// The search: blanks do nothing; "iva" finds the captions holding "IVA" in any case, and a
// result shows its page with the page's path.
TEST_F(ParametriFinestraTest, RicercaNelleDidascalie) {
  EXPECT_FALSE(Apri(TipoDocFattura, [](TFormSysFat& f) {
    f.Edit_Cerca->setText(QStringLiteral("   "));
    EXPECT_EQ(f.ListBox_Cerca->count(), 0);
    f.Edit_Cerca->setText(QStringLiteral("iva"));
    QStringList trovati;
    for (int i = 0; i < f.ListBox_Cerca->count(); ++i) trovati << f.ListBox_Cerca->item(i)->text();
    EXPECT_TRUE(trovati.contains(QStringLiteral("IVA per cassa")) == IvaPerCassaOk);
    EXPECT_TRUE(trovati.contains(
        QStringLiteral("Valore da inserire quando l’IVA non viene specificata nel dettaglio")));
    EXPECT_TRUE(
        trovati.contains(QStringLiteral("Controllare la presenza della Partita IVA o del "
                                        "Codice Fiscale")));
    for (const QString& t : trovati)
      EXPECT_TRUE(t.toUpper().contains(QStringLiteral("IVA"))) << t.toStdString();
    const int riga = int(trovati.indexOf(
        QStringLiteral("Valore da inserire quando l’IVA non viene specificata nel dettaglio")));
    f.ListBox_Cerca->setCurrentRow(riga);
    f.ListBox_CercaClick();
    EXPECT_EQ(f.PaginaAttiva(), 33);
    EXPECT_EQ(f.TestoPercorso(), QStringLiteral("Automatismi -> Controlli"));
    Clicca(f, QStringLiteral("BitBtn_Annulla"));
  }));
}

// The bank the invoices are paid into is kept with the e-invoice defaults of page 14: "iban"
// and "banca" find its fields by name and lead to that page.
TEST_F(ParametriFinestraTest, RicercaDellaBancaEDellIban) {
  EXPECT_FALSE(Apri(TipoDocFattura, [](TFormSysFat& f) {
    f.Edit_Cerca->setText(QStringLiteral("iban"));
    QStringList trovati;
    for (int i = 0; i < f.ListBox_Cerca->count(); ++i) trovati << f.ListBox_Cerca->item(i)->text();
    const int riga = int(trovati.indexOf(QStringLiteral("Pagamento IBAN")));
    ASSERT_GE(riga, 0) << trovati.join(u'|').toStdString();
    f.ListBox_Cerca->setCurrentRow(riga);
    f.ListBox_CercaClick();
    EXPECT_EQ(f.PaginaAttiva(), 14);
    f.Edit_Cerca->setText(QStringLiteral("banca"));
    trovati.clear();
    for (int i = 0; i < f.ListBox_Cerca->count(); ++i) trovati << f.ListBox_Cerca->item(i)->text();
    EXPECT_TRUE(trovati.contains(QStringLiteral("Pagamento Banca"))) << trovati.join(u'|').toStdString();
    Clicca(f, QStringLiteral("BitBtn_Annulla"));
  }));
}

// Page 61: 'per quantità fisse' with three groups shows three labelled discount edits.
TEST_F(ParametriFinestraTest, ScontiPerQuantitaFisseATreGruppi) {
  EXPECT_FALSE(Apri(TipoDocFattura, [](TFormSysFat& f) {
    Radio(f, "TipoScontoDettaglio", 5);
    Radio(f, "GruppiScontoQuantita", 1);
    EXPECT_TRUE(f.Stato(QStringLiteral("ScontoGruppo3")).visibile);
    EXPECT_FALSE(f.Stato(QStringLiteral("ScontoGruppo4")).visibile);
    QStringList etichette;
    for (int i = 1; i <= 3; ++i) {
      QWidget* e = Controllo<QWidget>(f, QStringLiteral("ScontoGruppo%1").arg(i));
      auto* modulo = qobject_cast<QFormLayout*>(e->parentWidget()->layout());
      etichette << qobject_cast<QLabel*>(modulo->labelForField(e))->text();
    }
    EXPECT_EQ(etichette,
              (QStringList{QStringLiteral("meno di 1/2 conf."), QStringLiteral("fra 1/2 e 1 conf."),
                           QStringLiteral("1 o più conf.")}));
    Clicca(f, QStringLiteral("BitBtn_Annulla"));
  }));
}

// "Fil" on an empty grid fills exactly rows 6, 28 and 29.
TEST_F(ParametriFinestraTest, FilRiempieLeRigheGdo) {
  EXPECT_FALSE(Apri(TipoDocFattura, [](TFormSysFat& f) {
    for (int r = 1; r <= 33; ++r) f.GrigliaDatiAggiuntivi->ImpostaCella(1, r, QString());
    Clicca(f, QStringLiteral("Button_Fil"));
    for (int r = 1; r <= 33; ++r) {
      const bool gdo = r == 6 || r == 28 || r == 29;
      EXPECT_EQ(f.GrigliaDatiAggiuntivi->Cella(1, r).isEmpty(), !gdo) << r;
    }
    EXPECT_EQ(f.GrigliaDatiAggiuntivi->Cella(2, 28), QStringLiteral("[Codice Fornitore GDO]"));
    Clicca(f, QStringLiteral("BitBtn_Annulla"));
  }));
  EXPECT_TRUE(porta()
                  .testiMostrati()
                  .join(QLatin1Char('\n'))
                  .contains(QStringLiteral("Dati Aggiuntivi per il \"Filconad\" inseriti")));
}

// "Copia" then "Incolla" gives each grid (the additional data, the e-invoice data) back the
// cells it had when copied; "Unisci" puts back only the copy's non-empty cells, so a cell
// written where the copy has none stays.
TEST_F(ParametriFinestraTest, CopiaEIncollaRestituisconoLaGriglia) {
  struct Caso {
    const char* nome;
    bool datiAggiuntivi;
    const char* suffisso;
  };
  for (const Caso& c :
       {Caso{"additional data", true, "DatiAgg"}, Caso{"e-invoice", false, "DatiFE"}}) {
    SCOPED_TRACE(c.nome);
    EXPECT_FALSE(Apri(TipoDocFattura, [&c](TFormSysFat& f) {
      platform::Griglia* g = c.datiAggiuntivi ? f.GrigliaDatiAggiuntivi : f.GrigliaDatiFE;
      ASSERT_GE(g->rowCount(), 4);
      ASSERT_GE(g->columnCount(), 3);
      g->ImpostaCella(1, 2, QStringLiteral("Copiato"));
      g->ImpostaCella(2, 3, QStringLiteral("Anche"));
      g->ImpostaCella(1, 1, QString());
      Clicca(f, QStringLiteral("Button_Copia") + QLatin1String(c.suffisso));
      g->ImpostaCella(1, 2, QStringLiteral("Cambiato"));
      g->ImpostaCella(2, 3, QString());
      g->ImpostaCella(1, 1, QStringLiteral("Dopo"));
      Clicca(f, QStringLiteral("Button_Incolla") + QLatin1String(c.suffisso));
      EXPECT_EQ(g->Cella(1, 2), QStringLiteral("Copiato"));
      EXPECT_EQ(g->Cella(2, 3), QStringLiteral("Anche"));
      EXPECT_EQ(g->Cella(1, 1), QString());
      g->ImpostaCella(1, 2, QStringLiteral("Cambiato"));
      g->ImpostaCella(1, 1, QStringLiteral("Dopo"));
      Clicca(f, QStringLiteral("Button_Unisci") + QLatin1String(c.suffisso));
      EXPECT_EQ(g->Cella(1, 2), QStringLiteral("Copiato"));
      EXPECT_EQ(g->Cella(1, 1), QStringLiteral("Dopo"));
      Clicca(f, QStringLiteral("BitBtn_Annulla"));
    }));
  }
}

// A type file that is there but cannot be read is reported and the window does not open, so
// that nothing is written over it.
TEST_F(ParametriFinestraTest, FileIlleggibileNonApreLaFinestra) {
  ASSERT_TRUE(QDir().mkpath(NomeFileSysDoc(1)));  // a folder where the file should be
  porta().gestori[QStringLiteral("TFormSysFat")] = [](QDialog& f) {
    ADD_FAILURE() << "finestra aperta";
    f.reject();
  };
  EXPECT_FALSE(ApriParametriDocumento(TipoDocFattura));
  EXPECT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(QFileInfo(NomeFileSysDoc(1)).isDir());
  porta().gestori.clear();
}

// "Avvisare se vuoto:" shows for a row with a label and writes its warn mark, which "OK" stores.
TEST_F(ParametriFinestraTest, AvvisareSeVuotoPerLaRigaCorrente) {
  EXPECT_TRUE(Apri(TipoDocFattura, [](TFormSysFat& f) {
    auto* avvisa = Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup_AvvisaDatiAgg"));
    f.GrigliaDatiAggiuntivi->ImpostaCella(1, 5, QString());
    f.GrigliaDatiAggiuntivi->setCurrentCell(5, 1);
    EXPECT_FALSE(avvisa->isVisibleTo(&f));
    f.GrigliaDatiAggiuntivi->ImpostaCella(1, 4, QStringLiteral("Codice Agente"));
    f.GrigliaDatiAggiuntivi->setCurrentCell(4, 1);
    f.AttivaPagina(12);
    EXPECT_TRUE(avvisa->isVisibleTo(f.GrigliaDatiAggiuntivi->parentWidget()));
    avvisa->Pulsante(0)->click();
    EXPECT_EQ(f.GrigliaDatiAggiuntivi->Cella(3, 4), QStringLiteral("S"));
    Clicca(f, QStringLiteral("BitBtn_Ok"));
  }));
  EXPECT_TRUE(AvvisaDatoAggiuntivo[4]);
  EXPECT_EQ(NomeDatoAggiuntivo[4], QStringLiteral("Codice Agente"));
}

// The registry of the type's side must be open, and the access checked.
TEST_F(ParametriFinestraTest, SenzaArchivioNonSiApre) {
  ArchivioClienti = nullptr;
  EXPECT_FALSE(ApriParametriDocumento(TipoDocFattura));
  EXPECT_FALSE(platform::EsisteFile(NomeFileSysDoc(1)));
}

// --- The rules without the window.

TEST(RegoleParametri, AlberoPercorsiEHelp) {
  for (int tipo : {2, 3, 4, 6, 7}) {
    for (const NodoParametri& n : AlberoParametri(tipo))
      EXPECT_TRUE(n.pagina != 14 && n.pagina != 15 && n.pagina != 65);
  }
  int fe = 0;
  for (const NodoParametri& n : AlberoParametri(5))
    fe += n.pagina == 14 || n.pagina == 15 || n.pagina == 65;
  EXPECT_EQ(fe, 3);
  EXPECT_EQ(AlberoParametri(6).back().testo, QStringLiteral("Moduli"));
  EXPECT_EQ(PercorsoPaginaParametri(2, 21), QStringLiteral("Stampa / Contabilizza -> Moduli"));
  EXPECT_EQ(PercorsoPaginaParametri(4, 20), QStringLiteral("Stampa"));
  EXPECT_EQ(PaginaHelpParametri(3, 10), QStringLiteral("utilita/vendita/inizializza_o.html"));
  EXPECT_EQ(PaginaHelpParametri(5, 61), QStringLiteral("utilita\\par_fatture_ac.html"));
  EXPECT_EQ(PaginaHelpParametri(9, 31), QString());
  EXPECT_EQ(PaginaHelpParametri(1, 160), QStringLiteral("utilita/vendita/personalizza_f"));
}

TEST(RegoleParametri, OrdineColonneCompletatoDalPredefinito) {
  const QString righe = RigheOrdineColonne(QStringLiteral("BA"), true);
  EXPECT_EQ(righe, QStringLiteral("BACDEFGHIJKLMNOPQRSTUVWXYZ["));
  EXPECT_EQ(RigheOrdineColonne(QStringLiteral("BA"), false),
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ["));
  EXPECT_EQ(OrdineColonneIniziale().size(), 32);
}

// The transfer options work on the side the setting names: with the target's parameters a
// quote's options are off and an invoice's on.
TEST(RegoleParametri, TrasferimentoSecondoLaDestinazione) {
  const auto valore = [](const QString&) { return 0; };
  ContestoParametri c;
  c.parametriDestinazione = true;
  c.tipo = 4;
  EXPECT_FALSE(RegoleParametri(c, valore).at(QStringLiteral("RaggruppaDestinatari")).abilitato);
  c.tipo = 1;
  EXPECT_TRUE(RegoleParametri(c, valore).at(QStringLiteral("RaggruppaDestinatari")).abilitato);
  c.parametriDestinazione = false;
  EXPECT_FALSE(RegoleParametri(c, valore).at(QStringLiteral("RaggruppaDestinatari")).abilitato);
  EXPECT_FALSE(RegoleParametri(c, valore).at(QStringLiteral("RaggruppaSenzaMisure")).visibile);
}

TEST(RegoleParametri, StatiDelDocumentoPerTipo) {
  EXPECT_EQ(EtichetteStatiTipo(2, QString()),
            std::make_pair(QStringLiteral(" Trasferiti "), QStringLiteral(" Contabilizzati ")));
  EXPECT_EQ(EtichetteStatiTipo(4, QStringLiteral("Confermati")).first,
            QStringLiteral(" Confermati "));
  EXPECT_EQ(EtichetteStatiTipo(5, QString()).first, QStringLiteral(" Pagati "));
  EXPECT_EQ(EtichetteStatiTipo(6, QString()).first, QStringLiteral(" Trasf-Fatt "));
  EXPECT_EQ(EtichetteStatiTipo(1, QString()).first, QStringLiteral(" Incassati "));
}

}  // namespace
}  // namespace qo
