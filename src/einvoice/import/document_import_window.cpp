/*
 * Builds the import dialog and drives the import of files through it. CompilaParametri puts a set
 * of parameters into the controls, LeggiParametri takes them out again, and AggiornaVisibilita
 * shows or hides controls to match the choices made. The button, a drop on the window and
 * ImportaListe all end in EseguiImportazione, which reads the controls once and hands each file to
 * the reader of the chosen source. The constructor applies neither parameters nor visibility
 * rules, so CompilaParametri has to be called before the window is used. ultimoFile_ is kept
 * between runs and decides where the file dialog opens.
 */
#include "einvoice/import/document_import_window.h"
#include "foundation/files/paths.h"

#include "documents/store/document.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "einvoice/import/duplicate_index.h"
#include "einvoice/import/other_readers.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/multiple_file_choice.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QUrl>

namespace qo {

using platform::CreaControllo;
using platform::GruppoRadio;

namespace {

// True for the two types that offer the e-invoice source. Source index 3 exists in RadioGroup_EDI
// only for them, so the tests on index 3 depend on this.
bool TipoFattura(int tipo) { return tipo == TipoDocFattura || tipo == TipoDocFatturaAcquisto; }
// Relies on the order of the type codes, with the purchase types from TipoDocFatturaAcquisto
// upwards. Here it only picks the wording of CheckBox7, suppliers or customers.
bool TipoAcquisto(int tipo) { return tipo >= TipoDocFatturaAcquisto; }

}  // namespace

TFormImpDoc::TFormImpDoc(int tipo, bool fatturaElettronica, QWidget* parent)
    : FinestraModale(parent, "FormImpDoc", QStringLiteral("Importa documento")),
      tipo_(tipo),
      fatturaElettronica_(fatturaElettronica) {
  MantieniGeometria();
  // Without this Qt would not deliver drag events to the window and dropEvent would not run.
  setAcceptDrops(true);
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  auto* importa = CreaControllo<QWidget>(PageControl1, "TabSheet1");
  auto* parametri = CreaControllo<QWidget>(PageControl1, "TabSheet2");
  auto* xml = CreaControllo<QWidget>(PageControl1, "TabSheet3");
  PageControl1->addTab(importa, QStringLiteral("Importa"));
  PageControl1->addTab(parametri, QStringLiteral("Parametri"));
  PageControl1->addTab(xml, QStringLiteral("XML"));

  // The position in this list is the value kept in the parameters and tested throughout the class:
  // 0 program lists, 1 csv, 2 EDI, 3 e-invoice. A new source has to go at the end, or saved
  // parameters and those tests would point to the wrong reader.
  QStringList fonti{QStringLiteral("Liste documenti del programma"), QStringLiteral("Personalizzabile in csv"),
                    QStringLiteral("EDI (INVOIC)")};
  if (TipoFattura(tipo)) fonti << QStringLiteral("Fattura Elettronica");
  RadioGroup_EDI = new GruppoRadio(importa, "RadioGroup_EDI", QStringLiteral(" Formato del file da importare "), fonti, 2);
  const QString titolo = TitoloArchivioDoc(tipo);
  RadioGroup1 = new GruppoRadio(importa, "RadioGroup1",
                                QStringLiteral(" Importa nel bollettario \"") + titolo + QStringLiteral("\""),
                                ElencoNomiBollettari(tipo), 4);
  NumberBox_Anno = CreaControllo<QSpinBox>(importa, "NumberBox_Anno");
  // The range is set before the value because a QSpinBox starts with 0 to 99, and a year such as
  // 2024 would be cut to 99. The PC's year is used only when there is no working year.
  NumberBox_Anno->setRange(1990, 2100);
  NumberBox_Anno->setValue(AnnoLavoro > 0 ? AnnoLavoro : OggiPc().year());
  Label_Num = CreaControllo<QLabel>(importa, "Label_Num", QStringLiteral("Importa nel N."));
  RadioGroup2_DataDoc = new GruppoRadio(importa, "RadioGroup2_DataDoc", QStringLiteral(" Data e numero del documento "),
                                        {QStringLiteral("lasciare la data e il numero letto"),
                                         QStringLiteral("aggiornare con la data")});
  DateTimePicker1 = CreaControllo<QDateEdit>(importa, "DateTimePicker1");
  DateTimePicker1->setCalendarPopup(true);
  // Year, month and day fall back one by one: with AnnoLavoro 2024, MeseLavoro 0 and GiornoLavoro
  // 15 the date becomes 15 January 2024.
  DateTimePicker1->setDate(QDate(AnnoLavoro > 0 ? AnnoLavoro : OggiPc().year(), MeseLavoro > 0 ? MeseLavoro : 1,
                                 GiornoLavoro > 0 ? GiornoLavoro : 1));
  // The buttons follow document types 1 to 7 in order, so the index plus one is the type number.
  // EseguiImportazione depends on this to build its file filter.
  RadioGroup_DaDoc = new GruppoRadio(importa, "RadioGroup_DaDoc",
                                     QStringLiteral(" Importa da file esportati da una delle seguenti tipologie ... "),
                                     {NomeTipoDoc(1), NomeTipoDoc(2), NomeTipoDoc(3), NomeTipoDoc(4),
                                      NomeTipoDoc(5), NomeTipoDoc(6), NomeTipoDoc(7)},
                                     2);
  CheckBox3 = CreaControllo<QCheckBox>(importa, "CheckBox3", QStringLiteral("Importa più documenti in successione"));
  CheckBox_Arch = CreaControllo<QCheckBox>(importa, "CheckBox_Arch", QStringLiteral("Archivia la Fattura Elettronica importata"));
  BitBtn_ImpCsv = CreaControllo<QPushButton>(importa, "BitBtn_ImpCsv", QStringLiteral("Parametri  doc. in csv"));
  Label_Dupl = CreaControllo<QLabel>(importa, "Label_Dupl", QStringLiteral("Attenzione! I documenti duplicati non vengono importati"));
  Label_FatturePA = CreaControllo<QLabel>(importa, "Label_FatturePA", QStringLiteral("Fatture Elettroniche"));
  platform::LayoutFinestra(importa, {Label_FatturePA, RadioGroup_EDI, RadioGroup1,
                                     platform::LayoutRiga({CreaControllo<QLabel>(importa, "Label_Anno", QStringLiteral("Anno")),
                                                           NumberBox_Anno, Label_Num, platform::Elastico{}}),
                                     platform::LayoutRiga({RadioGroup2_DataDoc, DateTimePicker1}), RadioGroup_DaDoc,
                                     CheckBox3, CheckBox_Arch, BitBtn_ImpCsv, Label_Dupl, platform::Elastico{}});

  auto* label1 = CreaControllo<QLabel>(parametri, "Label1",
                                       QStringLiteral("Cartella da dove importare i documenti (spazio indica la cartella di scambio)"));
  Edit2 = CreaControllo<QLineEdit>(parametri, "Edit2");
  Button2 = CreaControllo<QPushButton>(parametri, "Button2", QStringLiteral("..."));
  JvXPButton5 = CreaControllo<QPushButton>(parametri, "JvXPButton5", QStringLiteral("Default"));
  Edit1 = CreaControllo<QLineEdit>(parametri, "Edit1");
  RadioGroup3 = new GruppoRadio(parametri, "RadioGroup3", QStringLiteral(" Operazioni da fare sul file dopo l’importazione "),
                                {QStringLiteral("Nessuna"), QStringLiteral("Cancellare il file "),
                                 QStringLiteral("Chiedi prima conferma se cancellare"),
                                 QStringLiteral("Spostare il file nella cartella \"Archivio Storico\"")});
  // Index 2, the choice that leaves duplicates out, is the one AggiornaVisibilita tests to show
  // Label_Dupl, so the order of the three texts must stay.
  RadioGroup4 = new GruppoRadio(parametri, "RadioGroup4", QStringLiteral(" Controlla i documenti duplicati ... "),
                                {QStringLiteral("Si, con conferma"), QStringLiteral("No, importa sempre"),
                                 QStringLiteral("Si, escludendo i duplicati")});
  RadioGroup5 = new GruppoRadio(parametri, "RadioGroup5", QStringLiteral(" Dopo l'importazione visualizza ..."),
                                {QStringLiteral("il documento"), QStringLiteral("un messaggio"), QStringLiteral("niente")});
  RadioGroup_PV = new GruppoRadio(parametri, "RadioGroup_PV", QStringLiteral(" Leggere il Punto Vendita ... "),
                                  {QStringLiteral("No"), QStringLiteral("da <AltriDatiGestionali>"),
                                   QStringLiteral("da <RiferimentoAmministrazione>"), QStringLiteral("solo le lettere PV")},
                                  2);
  CheckBox1 = CreaControllo<QCheckBox>(parametri, "CheckBox1", QStringLiteral("Decodificare gli articoli anche dalla descrizione"));
  CheckBox5 = CreaControllo<QCheckBox>(parametri, "CheckBox5", QStringLiteral("Riportare il riferimento ai DdT nel dettaglio del documento"));
  CheckBox6 = CreaControllo<QCheckBox>(parametri, "CheckBox6", QStringLiteral("Controlla i Codici Articoli Fornitori duplicati"));
  CheckBox7 = CreaControllo<QCheckBox>(parametri, "CheckBox7",
                                       TipoAcquisto(tipo) ? QStringLiteral("Inserire i nuovi Fornitori in modo automatico")
                                                          : QStringLiteral("Inserire i nuovi Clienti in modo automatico"));
  CheckBox2 = CreaControllo<QCheckBox>(parametri, "CheckBox2", QStringLiteral("Inizializzare i dati vuoti (non letti) del Destinatario documento"));
  CheckBox_DscrLung = CreaControllo<QCheckBox>(
      parametri, "CheckBox_DscrLung",
      QStringLiteral("Suddividere le descrizioni lunghe in righe con max ") + QString::number(LarghezzaDescrizione) +
          QStringLiteral(" car."));
  CheckBox_GestFdiff = CreaControllo<QCheckBox>(parametri, "CheckBox_GestFdiff", QStringLiteral("Gestire le fatture differite (TD24, TD25)"));
  CheckBox_CpXml = CreaControllo<QCheckBox>(parametri, "CheckBox_CpXml", QStringLiteral("Copia la Fattura importata nella cartella XML\\Archivio Storico"));
  CheckBox_SpXml = CreaControllo<QCheckBox>(parametri, "CheckBox_SpXml", QStringLiteral("Sposta la Fattura importata nella cartella XML\\Archivio Storico"));
  CheckBox_Bloc = CreaControllo<QCheckBox>(parametri, "CheckBox_Bloc", QStringLiteral("Blocca i Totali sul documento importato"));
  CheckBox_Contab = CreaControllo<QCheckBox>(parametri, "CheckBox_Contab", QStringLiteral("Contabilizzare dopo l'importazione"));
  CheckBox_EAN = CreaControllo<QCheckBox>(parametri, "CheckBox_EAN", QStringLiteral("Dare priorità al Codice a Barre (EAN)"));
  Button_SavPar = CreaControllo<QPushButton>(parametri, "Button_SavPar", QStringLiteral("Salva Parametri x ") + titolo);
  Button_Def = CreaControllo<QPushButton>(parametri, "Button_Def", QStringLiteral("Default"));
  platform::LayoutFinestra(
      parametri,
      {label1, platform::LayoutRiga({Edit2, Button2, JvXPButton5}),
       platform::LayoutRiga({CreaControllo<QLabel>(parametri, "Label_Abb", QStringLiteral("Max Abbuono")), Edit1, platform::Elastico{}}),
       platform::LayoutRiga({RadioGroup3, RadioGroup4}), platform::LayoutRiga({RadioGroup5, RadioGroup_PV}),
       platform::LayoutRiga({platform::LayoutColonna({CheckBox1, CheckBox5, CheckBox6, CheckBox7, CheckBox2, CheckBox_DscrLung}),
                             platform::LayoutColonna({CheckBox_GestFdiff, CheckBox_CpXml, CheckBox_SpXml, CheckBox_Bloc,
                                                      CheckBox_Contab, CheckBox_EAN})}),
       platform::RigaPulsanti({Button_Def, Button_SavPar})});

  Panel_File = CreaControllo<QLabel>(xml, "Panel_File");
  TreeView1 = CreaControllo<QPlainTextEdit>(xml, "TreeView1");
  TreeView1->setReadOnly(true);
  platform::LayoutFinestra(xml, {Panel_File, TreeView1});

  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Leggi e Importa"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Help"));
  platform::LayoutFinestra(this, {PageControl1, platform::RigaPulsanti({BitBtn3, BitBtn1, BitBtn2})});

  // The connections come last because AggiornaVisibilita touches controls on the first two tabs.
  // Connected earlier, setting the year above would call it while some of the pointers are still
  // unset.
  connect(BitBtn1, &QPushButton::clicked, this, &TFormImpDoc::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { ApriHelp(paginaHelp); });
  connect(Button_SavPar, &QPushButton::clicked, this, &TFormImpDoc::Button_SavParClick);
  connect(Button_Def, &QPushButton::clicked, this, &TFormImpDoc::Button_DefClick);
  connect(BitBtn_ImpCsv, &QPushButton::clicked, this, [this] { ParametriImportazioneCsv(tipo_); });
  // The folder dialog starts from the folder an import would use now, which can be a default when
  // Edit2 is empty. An empty answer leaves Edit2 as it was.
  connect(Button2, &QPushButton::clicked, this, [this, label1] {
    const QString scelta = platform::Porta().ScegliCartella(label1->text(), CartellaImportazione());
    if (!scelta.isEmpty()) Edit2->setText(scelta);
  });
  // An empty field is the default: CartellaImportazione then picks the folder from the source and
  // the document type.
  connect(JvXPButton5, &QPushButton::clicked, this, [this] { Edit2->clear(); });
  // Rewrites the typed amount with two decimals and a comma, so a value of 1.5 becomes 1,50.
  // QString::number writes a dot whatever the locale, hence the replacement. setText does not emit
  // editingFinished, so this does not call itself again.
  connect(Edit1, &QLineEdit::editingFinished, this,
          [this] { Edit1->setText(QString::number(MassimoAbbuono(Edit1->text()), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))); });
  // The controls connected from here on each feed a rule in AggiornaVisibilita. A new rule that
  // reads another control needs its own connection, or the window would go stale after a click.
  for (QCheckBox* c : {CheckBox_Arch, CheckBox_CpXml, CheckBox_SpXml, CheckBox_Contab})
    connect(c, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  connect(RadioGroup_EDI, &GruppoRadio::Cliccato, this, [this] { AggiornaVisibilita(); });
  connect(RadioGroup4, &GruppoRadio::Cliccato, this, [this] { AggiornaVisibilita(); });
  // The register and the year are both arguments of the next-number lookup, so Label_Num has to be
  // worked out again when either changes.
  connect(RadioGroup1, &GruppoRadio::Cliccato, this, [this] { AggiornaVisibilita(); });
  connect(NumberBox_Anno, &QSpinBox::valueChanged, this, [this] { AggiornaVisibilita(); });
}

// The spin box keeps the value within its range, so 1985 would become 1990. A real change also
// emits valueChanged, which refreshes the next number shown.
void TFormImpDoc::ImpostaAnno(int anno) {
  NumberBox_Anno->setValue(anno);
}

// The order matters: the source must be set before CheckBox_Arch, which looks at it. Some of the
// check boxes already trigger AggiornaVisibilita while the window is half filled, and the call at
// the end settles the result. A field added here must be added to LeggiParametri too, or saving
// would lose it.
void TFormImpDoc::CompilaParametri(const ParametriImportazioneDoc& p) {
  RadioGroup1->ImpostaItemIndex(p.RadioGroup1);
  RadioGroup2_DataDoc->ImpostaItemIndex(p.RadioGroup2_DataDoc);
  RadioGroup3->ImpostaItemIndex(p.RadioGroup3);
  RadioGroup4->ImpostaItemIndex(p.RadioGroup4);
  RadioGroup5->ImpostaItemIndex(p.RadioGroup5);
  RadioGroup_DaDoc->ImpostaItemIndex(p.RadioGroup_DaDoc);
  // A window opened for e-invoices forces source 3 whatever was saved. Otherwise the index is cut
  // to the last button: a saved 3 in a window with three sources becomes 2.
  RadioGroup_EDI->ImpostaItemIndex(fatturaElettronica_ ? 3 : std::min(p.RadioGroup_EDI, RadioGroup_EDI->Conta() - 1));
  RadioGroup_PV->ImpostaItemIndex(p.RadioGroup_PV);
  Edit1->setText(p.Edit1);
  Edit2->setText(p.Edit2);
  CheckBox1->setChecked(p.CheckBox1);
  CheckBox3->setChecked(p.CheckBox3);
  CheckBox5->setChecked(p.CheckBox5);
  CheckBox6->setChecked(p.CheckBox6);
  CheckBox7->setChecked(p.CheckBox7);
  CheckBox_GestFdiff->setChecked(p.CheckBox_GestFdiff);
  CheckBox_CpXml->setChecked(p.CheckBox_CpXml);
  // Copy and move exclude each other, and copy wins when both are stored. With both ticked
  // AggiornaVisibilita would hide both boxes, since each is hidden while the other is ticked.
  CheckBox_SpXml->setChecked(p.CheckBox_SpXml && !p.CheckBox_CpXml);
  // For an invoice type with the e-invoice source the box starts ticked even if it was saved
  // unticked; the user can still clear it.
  CheckBox_Arch->setChecked(p.CheckBox_Arch || (RadioGroup_EDI->ItemIndex() == 3 && TipoFattura(tipo_)));
  CheckBox_DscrLung->setChecked(p.CheckBox_DscrLung);
  CheckBox_Bloc->setChecked(p.CheckBox_Bloc);
  CheckBox2->setChecked(p.CheckBox2);
  CheckBox_Contab->setChecked(p.CheckBox_Contab);
  CheckBox_EAN->setChecked(p.CheckBox_EAN);
  AggiornaVisibilita();
}

// Mirror of CompilaParametri. It reads hidden controls as well as visible ones, so a choice made
// before its control was hidden is still returned. The two texts are passed on as typed, without a
// check.
ParametriImportazioneDoc TFormImpDoc::LeggiParametri() const {
  ParametriImportazioneDoc p;
  // A negative index, as from a group with nothing selected, must not reach the parameters; here
  // and below it becomes 0, the first choice.
  p.RadioGroup1 = std::max(0, RadioGroup1->ItemIndex());
  p.RadioGroup2_DataDoc = std::max(0, RadioGroup2_DataDoc->ItemIndex());
  p.RadioGroup3 = std::max(0, RadioGroup3->ItemIndex());
  p.RadioGroup4 = std::max(0, RadioGroup4->ItemIndex());
  p.RadioGroup5 = std::max(0, RadioGroup5->ItemIndex());
  p.RadioGroup_DaDoc = std::max(0, RadioGroup_DaDoc->ItemIndex());
  p.RadioGroup_EDI = std::max(0, RadioGroup_EDI->ItemIndex());
  p.RadioGroup_PV = std::max(0, RadioGroup_PV->ItemIndex());
  p.Edit1 = Edit1->text();
  p.Edit2 = Edit2->text();
  p.CheckBox1 = CheckBox1->isChecked();
  p.CheckBox3 = CheckBox3->isChecked();
  p.CheckBox5 = CheckBox5->isChecked();
  p.CheckBox6 = CheckBox6->isChecked();
  p.CheckBox7 = CheckBox7->isChecked();
  p.CheckBox_GestFdiff = CheckBox_GestFdiff->isChecked();
  p.CheckBox_SpXml = CheckBox_SpXml->isChecked();
  p.CheckBox_CpXml = CheckBox_CpXml->isChecked();
  p.CheckBox_Arch = CheckBox_Arch->isChecked();
  p.CheckBox_DscrLung = CheckBox_DscrLung->isChecked();
  p.CheckBox_Bloc = CheckBox_Bloc->isChecked();
  p.CheckBox2 = CheckBox2->isChecked();
  p.CheckBox_Contab = CheckBox_Contab->isChecked();
  p.CheckBox_EAN = CheckBox_EAN->isChecked();
  return p;
}

void TFormImpDoc::AggiornaVisibilita() {
  const int fonte = RadioGroup_EDI->ItemIndex();
  RadioGroup_EDI->setVisible(!fatturaElettronica_);
  Label_FatturePA->setVisible(fatturaElettronica_);
  RadioGroup1->setVisible(RadioGroup1->Conta() > 1);
  RadioGroup_DaDoc->setVisible(fonte == 0);
  BitBtn_ImpCsv->setVisible(fonte == 1);
  CheckBox_Arch->setVisible(fonte == 3 && TipoFattura(tipo_));
  const bool archivio = CheckBox_Arch->isVisibleTo(this) && CheckBox_Arch->isChecked();
  // Each box disappears while the other is ticked, so the user has to clear one to get the other
  // back.
  CheckBox_CpXml->setVisible(archivio && !CheckBox_SpXml->isChecked());
  CheckBox_SpXml->setVisible(archivio && !CheckBox_CpXml->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox5, CheckBox_EAN, RadioGroup_PV, CheckBox_DscrLung,
                                                    CheckBox_GestFdiff, CheckBox1})
    w->setVisible(archivio);
  // The date choice is offered only when the archive options above are not.
  RadioGroup2_DataDoc->setVisible(!archivio);
  DateTimePicker1->setVisible(!archivio);
  Label_Dupl->setVisible(RadioGroup4->ItemIndex() == 2);
  CheckBox_Contab->setVisible(tipo_ == TipoDocFatturaAcquisto);
  RadioGroup5->setVisible(!CheckBox_Contab->isChecked());
  // The lookup uses the year and register chosen in the window, not the working year. When it
  // yields no number the label simply ends after "N.".
  const std::optional<int> prossimo =
      ProssimoNumeroDoc(tipo_, NumberBox_Anno->value(), std::max(0, RadioGroup1->ItemIndex()));
  Label_Num->setText(QStringLiteral("Importa nel N. ") + (prossimo ? QString::number(*prossimo) : QString()));
}

// The first rule that fits wins: the folder typed in Edit2, then for e-invoices the received
// folder (purchase invoices, when one is set) or the general e-invoice folder, and for the other
// sources the exchange folder. Blanks alone in Edit2 count as empty. Whether the folder exists is
// not checked.
QString TFormImpDoc::CartellaImportazione() const {
  if (!Edit2->text().trimmed().isEmpty()) return Edit2->text().trimmed();
  if (RadioGroup_EDI->ItemIndex() == 3)
    return tipo_ == TipoDocFatturaAcquisto && !CartellaFeRicevute.isEmpty() ? CartellaFeRicevute : CartellaFattureElettroniche();
  return CartellaScambio();
}

// Parameters and context are read once before the loop, so a whole batch runs with the same
// choices. rifSdi and dataMail go unchanged to every file of the run, so they make sense only
// together with a single given file.
int TFormImpDoc::EseguiImportazione(const QString& file, const QString& rifSdi, const QString& dataMail) {
  // The button stays off during the run, so clicking it while a message of the import is open
  // cannot start a second one.
  BitBtn1->setEnabled(false);
  const ParametriImportazioneDoc p = LeggiParametri();
  ContestoImportazioneDoc c;
  c.tipo = tipo_;
  c.anno = NumberBox_Anno->value();
  c.serie = std::max(0, RadioGroup1->ItemIndex());
  c.dataAggiornata = DateTimePicker1->date();
  c.dataAggiornataVisibile = RadioGroup2_DataDoc->isVisibleTo(this);
  c.rifSdi = rifSdi;
  c.dataMail = dataMail;
  // The context points at the window's own tree, which is read back below to fill TreeView1 and
  // stays available through Albero().
  c.albero = &albero_;
  int importati = 0;
  QStringList files;
  if (!file.isEmpty()) {
    files << file;
  } else {
    // Once a file has been handled the dialog opens in that file's folder, even if Edit2 has
    // changed since. Given and dropped files set ultimoFile_ too.
    const QString cartella = ultimoFile_.isEmpty() ? CartellaImportazione() : QFileInfo(ultimoFile_).absolutePath();
    // The filters of the source; the second one is shown first.
    QString filtri, secondo;
    switch (p.RadioGroup_EDI) {
      case 1:
        secondo = QStringLiteral("Tutti i file (*)");
        filtri = QStringLiteral("File di testo (*.csv);;") + secondo;
        break;
      case 2:
        secondo = QStringLiteral("Tutti i file (*)");
        filtri = QStringLiteral("File di testo (*.txt);;") + secondo;
        break;
      case 3:
        secondo = QStringLiteral("Fattura Elettronica (*.P7M *.M7M *.xml *.p7m *.m7m *.XML)");
        filtri = QStringLiteral("Tutti i file (*);;") + secondo;
        break;
      default: {
        // Index 2 gives type 3 and so the filter *.ED3, while the second filter, *.ED?, takes the
        // lists of all types.
        const int tipoListe = std::max(0, RadioGroup_DaDoc->ItemIndex()) + 1;
        secondo = QStringLiteral("Tutti i documenti (*.ED?)");
        filtri = NomeTipoDoc(tipoListe) + QStringLiteral(" (*.ED%1").arg(tipoListe) +
                 QStringLiteral(");;") + secondo;
        break;
      }
    }
    files = platform::ScegliFileMultipliDaAprire(QStringLiteral("Incollare da..."), cartella, filtri, secondo);
  }
  // Created after the file dialog and destroyed on return. While it lives, the files of this run
  // can share one duplicate index instead of each reading the store.
  SessioneImportazioneDoc sessione;
  for (const QString& f : files) {
    // Set before the reader runs, so the folder is remembered even when the import fails.
    ultimoFile_ = f;
    if (p.RadioGroup_EDI == 3) {
      const RisultatoImportazioneDoc r = ImportaFatturaElettronica(f, p, c);
      // The XML tab is refreshed whatever the outcome and ends up on the last e-invoice of the
      // run.
      Panel_File->setText(f);
      TreeView1->setPlainText(albero_.RigheAlbero().join(QLatin1Char('\n')));
      if (r.esito == EsitoImportazioneDoc::Importato) ++importati;
    } else if (p.RadioGroup_EDI == 0) {
      if (ImportaListaDocumento(f, p, c).esito == EsitoImportazioneDoc::Importato) ++importati;
    } else if (p.RadioGroup_EDI == static_cast<int>(FonteImportazioneDoc::Edi)) {
      if (ImportaFileEdi(f, p, c).esito == EsitoImportazioneDoc::Importato) ++importati;
    } else {
      // The csv reader returns a count, which is added whole, whereas a file from another source
      // adds one at most.
      importati += ImportaFileCsv(f, p, c);
    }
  }
  BitBtn1->setEnabled(true);
  // New documents can move the next number, so the label is worked out again.
  AggiornaVisibilita();
  return importati;
}

// Each file goes through EseguiImportazione with the source currently selected in the window, so
// that choice must be made before the call. Names that are empty, not found on disk, repeated or
// refused by the user are passed over and not counted.
int TFormImpDoc::ImportaListe(int modo, bool conConferma) {
  // The three lists are matched by position. With the names a.xml||b.xml, b.xml is entry 2 and
  // takes reference 2 and date 2, which is why empty entries are skipped in the loop and not
  // dropped by split.
  const QStringList nomi = ListaFileFeRicevute.split(QLatin1Char('|'));
  const QStringList rif = ListaRifSdiFeRicevute.split(QLatin1Char('|'));
  const QStringList date = ListaDateFeRicevute.split(QLatin1Char('|'));
  SessioneImportazioneDoc sessione;
  int importati = 0;
  // Each listed file is imported once, even when the list names it twice.
  QSet<QString> visti;
  for (int i = 0; i < nomi.size(); ++i) {
    const QString nome = nomi[i].trimmed();
    if (nome.isEmpty()) continue;
    // The off-line import names its files in the off-line folder.
    const QString cartella = modo == 2 ? CartellaOffLine : CartellaImportazione();
    const QString percorso = platform::TrovaPercorso(
        QFileInfo(nome).isAbsolute() ? nome : cartella + QLatin1Char('/') + nome);
    if (!QFileInfo::exists(percorso)) continue;
    const QString chiave = QFileInfo(percorso).absoluteFilePath();
    if (visti.contains(chiave)) continue;
    // Marked before the question is asked, so a file the user refuses is not offered again if the
    // list repeats it.
    visti.insert(chiave);
    if (conConferma && !Conferma(QStringLiteral("Confermi l'importazione della FE ") + nome)) continue;
    // value(i) gives an empty string when a list is shorter than the names, where direct indexing
    // would run past the end. Modes other than 1 pass no reference and no date.
    importati += modo == 1 ? EseguiImportazione(percorso, rif.value(i).trimmed(), date.value(i).trimmed())
                           : EseguiImportazione(percorso);
  }
  return importati;
}

// An event left unaccepted makes Qt refuse the drag, so data without a local file does not lead to
// a drop.
void TFormImpDoc::dragEnterEvent(QDragEnterEvent* evento) {
  if (FileTrascinati(evento->mimeData()).isEmpty()) return;
  evento->acceptProposedAction();
}

// The files go to the reader selected in RadioGroup_EDI, whatever their extension. Each call opens
// its own import session, so the duplicate index is not shared between dropped files.
void TFormImpDoc::dropEvent(QDropEvent* evento) {
  const QStringList file = FileTrascinati(evento->mimeData());
  if (file.isEmpty()) return;
  evento->acceptProposedAction();
  // Each dropped file is imported on its own, as if chosen alone.
  for (const QString& f : file) EseguiImportazione(f);
}

// A null pointer or data without URLs gives an empty list, which both event handlers take as
// nothing to do. isFile also leaves out paths that do not exist.
QStringList FileTrascinati(const QMimeData* dati) {
  QStringList file;
  if (dati == nullptr || !dati->hasUrls()) return file;
  for (const QUrl& u : dati->urls())
    if (u.isLocalFile() && QFileInfo(u.toLocalFile()).isFile()) file << u.toLocalFile();
  return file;
}

// The empty name makes EseguiImportazione ask for the files. The window then closes whatever the
// count was, unless CheckBox3 keeps it open for further documents.
void TFormImpDoc::BitBtn1Click() {
  EseguiImportazione(QString());
  if (!CheckBox3->isChecked()) accept();
}

// For purchase invoices the typed folder also becomes CartellaFeRicevute, so CartellaImportazione
// can use it at once. An empty Edit2 empties it, and the general e-invoice folder takes over. If
// saving fails the global stays as it was.
void TFormImpDoc::Button_SavParClick() {
  const ParametriImportazioneDoc p = LeggiParametri();
  if (SalvaParametriImportazione(PercorsoParametriImportazione(tipo_), p) && tipo_ == TipoDocFatturaAcquisto)
    CartellaFeRicevute = p.Edit2;
}

// Restores the default values but keeps the register, the source and the folder now in the window.
// Nothing is saved until Button_SavPar is pressed, and CheckBox_Arch can still come back ticked
// through the rule in CompilaParametri.
void TFormImpDoc::Button_DefClick() {
  ParametriImportazioneDoc p = ParametriImportazionePredefiniti();
  const ParametriImportazioneDoc attuali = LeggiParametri();
  p.RadioGroup1 = attuali.RadioGroup1;
  p.RadioGroup_EDI = attuali.RadioGroup_EDI;
  p.Edit2 = attuali.Edit2;
  CompilaParametri(p);
}

}  // namespace qo
