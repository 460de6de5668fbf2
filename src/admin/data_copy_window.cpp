/*
 * Runs the dialog that gathers the choices for an export or a restore and leaves the copying to
 * EseguiCopiaDati. Riempi loads a choice into the widgets and Leggi reads one back; between the
 * two, the widgets themselves hold the state. Changes to check boxes, years and folders lead to
 * AggiornaControlli, which recalculates visibility, the series list and the start button. The
 * aggiornando_ flag keeps changes made from code from starting that refresh again. BitBtn1Click
 * hands the result of Leggi to the copy and leaves the outcome in copiaFatta.
 */
#include "admin/backup/manual_backup_window.h"
#include "admin/backup/periodic_backup.h"
#include "admin/copy_window_parts.h"
#include "admin/data_copy.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTextEdit>

namespace qo {

namespace {

const QString CdfDatiSistemaTra = QStringLiteral("\"Dati Sistema\"");

// A key packs a date as year * 500 + month * 35 + day. For 1012120 the divisions give 2024, then
// 120 / 35 = 3 and 120 % 35 = 15, so 15/03/2024. Keys under 101 and impossible dates give an empty
// string, which the caller takes as no date to show.
QString CdfDataChiave(int chiave) {
  if (chiave < 101) return QString();
  const QDate d(chiave / 500, (chiave % 500) / 35, chiave % 35);
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Only the test trims: a blank name yields the default, while other names keep their outer spaces.
// The default is read as Latin-1.
QString CdfNomeOppure(const QString& nome, const char* predefinito) {
  return nome.trimmed().isEmpty() ? QString::fromLatin1(predefinito) : nome;
}

}  // namespace

// Captions are chosen from ripristino once, so changing that field later would not reword them.
// The visibility rules are not applied here; until Riempi or another refresh runs, no control of
// the other mode is hidden.
TFormCpxPer::TFormCpxPer(bool ripristinoScelto, int prodottoScelto, QWidget* genitore)
    : QDialog(genitore), ripristino(ripristinoScelto), prodotto(prodottoScelto) {
  using platform::CreaControllo;
  setObjectName(QStringLiteral("TFormCpxPer"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("Copia Dati"));

  // The order of the two entries matters: AggiornaControlli takes index 1 as the exchange between
  // programs, and Leggi stores the index as scambio.
  RadioGroup2 = new platform::GruppoRadio(
      this, "RadioGroup2", QString(),
      {ripristino ? QStringLiteral("Ripristina archivi") : QStringLiteral("Esporta archivi"),
       QStringLiteral("Scambio dati fra programmi")},
      2);

  GroupBox1 = CreaControllo<QGroupBox>(this, "GroupBox1",
                                       ripristino ? QStringLiteral(" Dati da Ripristinare ")
                                                  : QStringLiteral(" Dati da Esportare "));
  auto titolo = [this](const char* nome, const QString& testo) {
    return CreaTitoloGruppo(GroupBox1, nome, testo, false);
  };
  // setChecked does not emit clicked, so filling these boxes from code starts no refresh. One slot
  // serves them all because AggiornaControlli recalculates everything without knowing the sender.
  auto casella = [this](const char* nome, const QString& testo) {
    auto* c = CreaControllo<QCheckBox>(GroupBox1, nome, testo);
    connect(c, &QCheckBox::clicked, this, &TFormCpxPer::CheckBox2Click);
    return c;
  };
  Label2 = titolo("Label2", QStringLiteral("Anagrafica"));
  CheckBox1 =
      casella("CheckBox1", CdfNomeOppure(NomeElementiArchivio(ArchivioArticoli), "Articoli"));
  CheckBox2 = casella("CheckBox2", CdfNomeOppure(NomeElementiArchivio(ArchivioClienti), "Clienti"));
  CheckBox3 =
      casella("CheckBox3", CdfNomeOppure(NomeElementiArchivio(ArchivioFornitori), "Fornitori"));
  CheckBox15 =
      casella("CheckBox15", CdfNomeOppure(NomeElementiArchivio(ArchivioContatti), "Personale"));
  CheckBox17 = casella("CheckBox17", QStringLiteral("Dati collegati all’anagrafica"));
  CheckBox17->setToolTip(
      QStringLiteral("Tabelle, Note, Listini Personalizzati, Tabelle Prezzi, ecc."));
  Label3 = titolo("Label3", QStringLiteral("Estratto Conto"));
  CheckBox4 = casella("CheckBox4", QStringLiteral("Clienti"));
  CheckBox5 = casella("CheckBox5", QStringLiteral("Fornitori"));
  Label4 = titolo("Label4", QStringLiteral("Documenti Vendita"));
  CheckBox6 = casella("CheckBox6", NomePreventivi());
  CheckBox10 = casella("CheckBox10", NomeOrdini(true));
  CheckBox7 = casella("CheckBox7", NomeDdt(true));
  CheckBox8 = casella("CheckBox8", NomeFatture(true));
  Label7 = titolo("Label7", QStringLiteral("Documenti Acquisto"));
  CheckBox11 = casella("CheckBox11", NomeOrdini(false));
  CheckBox12 = casella("CheckBox12", NomeDdt(false));
  CheckBox9 = casella("CheckBox9", NomeFatture(false));
  LabelAnni = CreaControllo<QLabel>(GroupBox1, "Label1", QStringLiteral("Anni doc."));
  SpinEdit1 = platform::CreaCasellaNumero(GroupBox1, "SpinEdit1", 0, 9999);
  SpinEdit2 = platform::CreaCasellaNumero(GroupBox1, "SpinEdit2", 0, 9999);
  LabelSerie = CreaControllo<QLabel>(GroupBox1, "Label5", QStringLiteral("Bollettario"));
  ComboBox1 = CreaControllo<QComboBox>(GroupBox1, "ComboBox1");
  ComboBox1->setMinimumWidth(140);
  auto* g1 = new QGridLayout(GroupBox1);
  g1->addWidget(Label2, 0, 0);
  g1->addWidget(CheckBox1, 1, 0);
  g1->addWidget(CheckBox2, 2, 0);
  g1->addWidget(CheckBox3, 3, 0);
  g1->addWidget(CheckBox15, 4, 0);
  g1->addWidget(CheckBox17, 5, 0);
  g1->addWidget(Label3, 0, 1);
  g1->addWidget(CheckBox4, 1, 1);
  g1->addWidget(CheckBox5, 2, 1);
  g1->addWidget(Label4, 0, 2);
  g1->addWidget(CheckBox6, 1, 2);
  g1->addWidget(CheckBox10, 2, 2);
  g1->addWidget(CheckBox7, 3, 2);
  g1->addWidget(CheckBox8, 4, 2);
  g1->addWidget(Label7, 0, 3);
  g1->addWidget(CheckBox11, 1, 3);
  g1->addWidget(CheckBox12, 2, 3);
  g1->addWidget(CheckBox9, 3, 3);
  g1->addLayout(platform::LayoutRiga(
                    {LabelAnni, SpinEdit1, SpinEdit2, LabelSerie, ComboBox1, platform::Elastico{}}),
                6, 0, 1, 4);
  // Unlike clicked, valueChanged also fires when code changes the number. Until the last control
  // exists, nothing in the constructor may change these values, or the slot would reach pointers
  // that are not set yet.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, &TFormCpxPer::CheckBox2Click);
  connect(SpinEdit2, &QSpinBox::valueChanged, this, &TFormCpxPer::CheckBox2Click);

  GroupBox2 = CreaControllo<QGroupBox>(
      this, "GroupBox2",
      ripristino ? QStringLiteral(" Cartella da dove leggere gli Archivi  ")
                 : QStringLiteral(" Cartella su dove esportare i dati  "));
  Edit_DirPrec = CreaControllo<QLineEdit>(GroupBox2, "Edit_DirPrec");
  Edit_DirPrec->setMinimumWidth(420);
  BitBtn6 = CreaControllo<QPushButton>(GroupBox2, "BitBtn6", QStringLiteral("..."));
  Label8 = CreaControllo<QLabel>(
      GroupBox2, "Label8",
      (ripristino ? QStringLiteral("Destinazione: ") : QStringLiteral("Origine: ")) +
          CartellaArchivi());
  CheckBox_s = CreaControllo<QCheckBox>(GroupBox2, "CheckBox_s",
                                        QStringLiteral("Ripristina da precedenti salvataggi"));
  // The dates are read once, when the window is built. A key of 1012120 gives "n. 1 del
  // 15/03/2024"; a key without a valid date leaves just "n. 1".
  const int date[3] = {DataSalvataggio1, DataSalvataggio2, DataSalvataggio3};
  for (int i = 0; i < 3; ++i) {
    QString testo = QStringLiteral("n. ") + QString::number(i + 1);
    const QString data = CdfDataChiave(date[i]);
    if (!data.isEmpty()) testo += QStringLiteral(" del ") + data;
    RadioButton_s[i] = CreaControllo<QRadioButton>(
        GroupBox2, QStringLiteral("RadioButton_s%1").arg(i + 1).toLatin1().constData(), testo);
    connect(RadioButton_s[i], &QRadioButton::clicked, this,
            [this, i] { RadioButtonSalvataggioClick(i + 1); });
  }
  CheckBox_v = CreaControllo<QCheckBox>(GroupBox2, "CheckBox_v",
                                        QStringLiteral("Importa da versioni precedenti"));
  // Ten buttons are created whatever the product; AggiornaControlli hides those the product does
  // not offer. They share their parent with RadioButton_s, and Qt makes radio buttons of one
  // parent exclusive, so at most one of the thirteen is checked.
  for (int i = 0; i < 10; ++i) {
    RadioButton_v[i] = CreaControllo<QRadioButton>(
        GroupBox2, QStringLiteral("RadioButton_v%1").arg(i + 1).toLatin1().constData(),
        QString::number(i + 1));
    connect(RadioButton_v[i], &QRadioButton::clicked, this,
            [this, i] { RadioButtonVersioneClick(i + 1); });
  }
  auto* g2 = new QGridLayout(GroupBox2);
  g2->addWidget(Edit_DirPrec, 0, 0, 1, 10);
  g2->addWidget(BitBtn6, 0, 10);
  g2->addWidget(Label8, 1, 0, 1, 11);
  g2->addWidget(CheckBox_s, 2, 0, 1, 4);
  for (int i = 0; i < 3; ++i) g2->addWidget(RadioButton_s[i], 2, 4 + 2 * i, 1, 2);
  g2->addWidget(CheckBox_v, 3, 0, 1, 4);
  // Five buttons per row, two grid columns each: i = 7 goes to row 4 + 7 / 5 = 5 and column 1 + 7
  // % 5 * 2 = 5.
  for (int i = 0; i < 10; ++i) g2->addWidget(RadioButton_v[i], 4 + i / 5, 1 + i % 5 * 2, 1, 2);
  connect(Edit_DirPrec, &QLineEdit::textChanged, this, &TFormCpxPer::CheckBox2Click);
  connect(CheckBox_s, &QCheckBox::clicked, this, &TFormCpxPer::CheckBox_sClick);
  connect(CheckBox_v, &QCheckBox::clicked, this, &TFormCpxPer::CheckBox_sClick);

  GroupBox3 = CreaControllo<QGroupBox>(this, "GroupBox3");
  CheckBox_tutti = CreaControllo<QCheckBox>(GroupBox3, "CheckBox_tutti",
                                            QStringLiteral("Ripristina tutti gli archivi"));
  CheckBox13 =
      CreaControllo<QCheckBox>(GroupBox3, "CheckBox13", QStringLiteral("I ") + CdfDatiSistemaTra);
  LabelDirSys = CreaControllo<QLabel>(
      GroupBox3, "Label9", QStringLiteral("Cartella dove leggere i ") + CdfDatiSistemaTra);
  Edit_DirSys = CreaControllo<QLineEdit>(GroupBox3, "Edit_DirSys");
  JvXPButton2 = CreaControllo<QPushButton>(GroupBox3, "JvXPButton2", QStringLiteral("..."));
  JvXPButton3 = CreaControllo<QPushButton>(GroupBox3, "JvXPButton3", QStringLiteral("="));
  JvXPButton3->setToolTip(QStringLiteral("Riporta lo stesso percorso"));
  CheckBox16 = CreaControllo<QCheckBox>(GroupBox3, "CheckBox16",
                                        QStringLiteral("Esporta tutti gli archivi"));
  CheckBox14 = CreaControllo<QCheckBox>(GroupBox3, "CheckBox14",
                                        QStringLiteral("Ottimizzare controllando la data di "
                                                       "archiviazione"));
  Label6 = CreaControllo<QLabel>(GroupBox3, "Label6");
  auto* g3 = new QGridLayout(GroupBox3);
  g3->addWidget(CheckBox_tutti, 0, 0, 1, 3);
  g3->addWidget(CheckBox16, 1, 0, 1, 3);
  g3->addWidget(CheckBox14, 2, 0, 1, 3);
  g3->addWidget(Label6, 3, 0, 1, 3);
  g3->addWidget(CheckBox13, 4, 0, 1, 3);
  g3->addWidget(LabelDirSys, 5, 0, 1, 3);
  g3->addWidget(Edit_DirSys, 6, 0);
  g3->addWidget(JvXPButton2, 6, 1);
  g3->addWidget(JvXPButton3, 6, 2);
  for (QCheckBox* c : {CheckBox_tutti, CheckBox13, CheckBox16, CheckBox14})
    connect(c, &QCheckBox::clicked, this, &TFormCpxPer::CheckBox2Click);
  connect(Edit_DirSys, &QLineEdit::textChanged, this, &TFormCpxPer::CheckBox2Click);

  RichEdit1 = CreaControllo<QTextEdit>(this, "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setMinimumHeight(90);

  BitBtn1 = CreaControllo<QPushButton>(
      this, "BitBtn1", ripristino ? QStringLiteral("Ripristina") : QStringLiteral("Esporta"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Help"));
  JvXPButton1 = CreaControllo<QPushButton>(this, "JvXPButton1", QStringLiteral("Salva in default"));
  JvXPButton1->setToolTip(QStringLiteral(
      "Salva i dati impostati come dati di default riproponendoli la volta successiva"));
  PanelPulsanti = CreaControllo<QWidget>(this, "Panel1");
  PanelPulsanti->setLayout(platform::RigaPulsanti({BitBtn1, JvXPButton1, BitBtn3, BitBtn2}));
  platform::LayoutFinestra(
      this, {RadioGroup2, GroupBox1, GroupBox2, GroupBox3, RichEdit1, PanelPulsanti});

  connect(RadioGroup2, &platform::GruppoRadio::Cliccato, this, &TFormCpxPer::RadioGroup2Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormCpxPer::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormCpxPer::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormCpxPer::BitBtn3Click);
  connect(BitBtn6, &QPushButton::clicked, this, &TFormCpxPer::BitBtn6Click);
  connect(JvXPButton1, &QPushButton::clicked, this, &TFormCpxPer::JvXPButton1Click);
  connect(JvXPButton2, &QPushButton::clicked, this, &TFormCpxPer::JvXPButton2Click);
  connect(JvXPButton3, &QPushButton::clicked, this, &TFormCpxPer::JvXPButton3Click);
  connect(Label2, &QPushButton::clicked, this, &TFormCpxPer::Label2Click);
  connect(Label3, &QPushButton::clicked, this, &TFormCpxPer::Label3Click);
  connect(Label4, &QPushButton::clicked, this, &TFormCpxPer::Label4Click);
  connect(Label7, &QPushButton::clicked, this, &TFormCpxPer::Label7Click);
}

// The ripristino and prodotto of s are not used, since the window keeps those it was built with.
// aggiornando_ is set while the values go in, because the year and folder setters emit signals and
// a refresh would work on a half-filled window.
void TFormCpxPer::Riempi(const SceltaCopiaDati& s) {
  aggiornando_ = true;
  RadioGroup2->ImpostaItemIndex(s.scambio);
  CheckBox2->setChecked(s.clienti);
  CheckBox3->setChecked(s.fornitori);
  CheckBox1->setChecked(s.articoli);
  CheckBox15->setChecked(s.personale);
  CheckBox17->setChecked(s.collegati);
  CheckBox4->setChecked(s.estrattoClienti);
  CheckBox5->setChecked(s.estrattoFornitori);
  CheckBox6->setChecked(s.preventivi);
  CheckBox10->setChecked(s.ordini);
  CheckBox7->setChecked(s.ddt);
  CheckBox8->setChecked(s.fatture);
  CheckBox11->setChecked(s.ordiniAcquisto);
  CheckBox12->setChecked(s.ddtAcquisto);
  CheckBox9->setChecked(s.fattureAcquisto);
  SpinEdit1->setValue(s.annoDa);
  SpinEdit2->setValue(s.annoA);
  Edit_DirPrec->setText(s.cartella);
  CheckBox_tutti->setChecked(s.tutti);
  CheckBox16->setChecked(s.tuttiEsporta);
  CheckBox13->setChecked(s.datiSistema);
  Edit_DirSys->setText(s.cartellaSistema);
  CheckBox14->setChecked(s.ottimizza);
  CheckBox_s->setChecked(s.daSalvataggi);
  for (int i = 0; i < 3; ++i) RadioButton_s[i]->setChecked(s.salvataggio == i + 1);
  CheckBox_v->setChecked(s.daVersioni);
  for (int i = 0; i < 10; ++i) RadioButton_v[i]->setChecked(s.versione == i + 1);
  aggiornando_ = false;
  AggiornaControlli();
  // The series is selected only now because AggiornaControlli has just filled the list from the
  // ticked document types. With three entries, series 3 is beyond the last index 2 and falls back
  // to 0, the first entry.
  ComboBox1->setCurrentIndex(s.serie < ComboBox1->count() ? s.serie : 0);
  Label6->setText(QStringLiteral("Ultima esportazione: ") +
                  (CopiaAziendaOra > 0 ? DateTimeInTesto(CopiaAziendaOra) : QString()));
}

// Reads the controls without changing them, hidden ones included, since Qt keeps the tick of a
// hidden box. AggiornaControlli also calls it in the middle of a refresh.
SceltaCopiaDati TFormCpxPer::Leggi() const {
  SceltaCopiaDati s;
  s.ripristino = ripristino;
  s.prodotto = prodotto;
  s.scambio = qMax(0, RadioGroup2->ItemIndex());
  s.clienti = CheckBox2->isChecked();
  s.fornitori = CheckBox3->isChecked();
  s.articoli = CheckBox1->isChecked();
  s.personale = CheckBox15->isChecked();
  s.collegati = CheckBox17->isChecked();
  s.estrattoClienti = CheckBox4->isChecked();
  s.estrattoFornitori = CheckBox5->isChecked();
  s.preventivi = CheckBox6->isChecked();
  s.ordini = CheckBox10->isChecked();
  s.ddt = CheckBox7->isChecked();
  s.fatture = CheckBox8->isChecked();
  s.ordiniAcquisto = CheckBox11->isChecked();
  s.ddtAcquisto = CheckBox12->isChecked();
  s.fattureAcquisto = CheckBox9->isChecked();
  s.annoDa = SpinEdit1->value();
  s.annoA = SpinEdit2->value();
  s.serie = qMax(0, ComboBox1->currentIndex());
  s.cartella = Edit_DirPrec->text();
  // CheckBox_tutti belongs to restores and CheckBox16 to exports, so the mode masks out a tick
  // left in the hidden one. At most one of the two fields is true.
  s.tutti = ripristino && CheckBox_tutti->isChecked();
  s.tuttiEsporta = !ripristino && CheckBox16->isChecked();
  s.datiSistema = CheckBox13->isChecked();
  s.cartellaSistema = Edit_DirSys->text();
  s.ottimizza = CheckBox14->isChecked();
  s.daSalvataggi = CheckBox_s->isChecked();
  // The number stays 0 when no button is checked. It is read regardless of CheckBox_s, so
  // salvataggio can be non-zero while daSalvataggi is false; versione and daVersioni behave the
  // same way.
  for (int i = 0; i < 3; ++i)
    if (RadioButton_s[i]->isChecked()) s.salvataggio = i + 1;
  s.daVersioni = CheckBox_v->isChecked();
  for (int i = 0; i < 10; ++i)
    if (RadioButton_v[i]->isChecked()) s.versione = i + 1;
  return s;
}

// A spontaneous show comes from the window system, for instance when a minimised window returns;
// skipping it keeps colours and zoom from being applied again.
void TFormCpxPer::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (!evento->spontaneous()) FormShow();
}

void TFormCpxPer::FormShow() {
  ApplicaColoriFinestra(*this, PanelPulsanti);
  ScalaFinestraZoom(*this);
}

// The order of the pass counts: ticks the product does not offer are cleared first, then the
// exchange choice forces its values, and only then is the final choice read that decides the
// years, the series list and BitBtn1.
void TFormCpxPer::AggiornaControlli() {
  // The folder setters below emit textChanged, which is wired back to this method; without this
  // guard the pass would restart inside itself while the controls are only partly updated.
  if (aggiornando_) return;
  aggiornando_ = true;
  const bool scambio = RadioGroup2->ItemIndex() == 1;
  // Purchase documents and statements of account only for the products that have them.
  const bool acquisti = prodotto < 5;
  for (QWidget* w : std::initializer_list<QWidget*>{Label3, CheckBox4, CheckBox5, Label7,
                                                    CheckBox11, CheckBox12, CheckBox9})
    w->setVisible(acquisti);
  // Hiding is not enough: a hidden box keeps its tick, and Leggi would still report purchase
  // documents or statements for a product without them.
  if (!acquisti)
    for (QCheckBox* c : {CheckBox4, CheckBox5, CheckBox11, CheckBox12, CheckBox9})
      c->setChecked(false);
  // Restore sources: the backup copies or an earlier version, one at a time.
  const bool mostraV = ripristino && !CheckBox_s->isChecked();
  const bool mostraS = ripristino && !CheckBox_v->isChecked();
  CheckBox_v->setVisible(mostraV);
  CheckBox_s->setVisible(mostraS);
  for (QRadioButton* r : RadioButton_s) r->setVisible(mostraS && CheckBox_s->isChecked());
  const int versioni = PulsantiVersione(prodotto);
  for (int i = 0; i < 10; ++i)
    RadioButton_v[i]->setVisible(mostraV && CheckBox_v->isChecked() && i < versioni);
  // Whole copies and the system settings.
  CheckBox_tutti->setVisible(ripristino);
  CheckBox16->setVisible(!ripristino);
  CheckBox14->setVisible(!ripristino);
  Label6->setVisible(!ripristino);
  // Worked out afresh on each pass. The later uses of the CheckBox13 tick are paired with sistema,
  // because the tick survives while the box is hidden.
  const bool sistema = DatiSistemaOfferti(Leggi());
  CheckBox13->setVisible(sistema);
  const bool cartellaSistema = sistema && CheckBox13->isChecked();
  for (QWidget* w :
       std::initializer_list<QWidget*>{LabelDirSys, Edit_DirSys, JvXPButton2, JvXPButton3})
    w->setVisible(cartellaSistema);
  // Exchange between programs: everything through the exchange folder.
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox_tutti, CheckBox16, CheckBox13,
                                                    CheckBox_s, CheckBox_v})
    w->setEnabled(!scambio);
  // The imposed state is written on every pass, so a folder typed by hand is replaced at once.
  // Going back to the first entry enables the boxes again but leaves these ticks and paths as they
  // are.
  if (scambio) {
    CheckBox_tutti->setChecked(ripristino);
    CheckBox16->setChecked(!ripristino);
    CheckBox13->setChecked(sistema);
    CheckBox_s->setChecked(false);
    CheckBox_v->setChecked(false);
    Edit_DirPrec->setText(CartellaScambioProgrammi());
    Edit_DirSys->setText(CartellaScambioProgrammi());
  }
  // Read again because the exchange block may have changed ticks and folders since the call above.
  const SceltaCopiaDati s = Leggi();
  GroupBox1->setVisible(!s.tutti && !s.tuttiEsporta);
  // Years and series only with documents.
  const bool documenti = DocumentiScelti(s);
  for (QWidget* w :
       std::initializer_list<QWidget*>{LabelAnni, SpinEdit1, SpinEdit2, LabelSerie, ComboBox1})
    w->setVisible(documenti);
  const QStringList voci = VociSerieCopiaDati(s);
  QStringList attuali;
  for (int i = 0; i < ComboBox1->count(); ++i) attuali << ComboBox1->itemText(i);
  // The list is rebuilt only on a real difference, not at each keystroke in a path. The position
  // is kept, not the name: index 2 stays 2 with four new entries and drops to 0 with two.
  if (attuali != voci) {
    const int indice = ComboBox1->currentIndex();
    ComboBox1->clear();
    ComboBox1->addItems(voci);
    ComboBox1->setCurrentIndex(indice >= 0 && indice < voci.size() ? indice : 0);
  }
  const bool dati = s.clienti || s.fornitori || s.articoli || s.personale || s.collegati ||
                    s.estrattoClienti || s.estrattoFornitori || documenti;
  // One folder is enough: that of the archives, or the system one when the system data are both
  // offered and ticked.
  const bool cartelle =
      !TestoVuoto(s.cartella) || (sistema && s.datiSistema && !TestoVuoto(s.cartellaSistema));
  // Both years must be at least 1 even for a whole copy, when the year boxes are out of sight;
  // their order is not checked here. Something to copy must also be chosen.
  BitBtn1->setEnabled(cartelle && s.annoDa >= 1 && s.annoA >= 1 &&
                      (dati || s.tutti || s.tuttiEsporta || (sistema && s.datiSistema)));
  aggiornando_ = false;
}

void TFormCpxPer::CheckBox2Click() {
  AggiornaControlli();
}

void TFormCpxPer::CheckBox_sClick() {
  AggiornaControlli();
}

void TFormCpxPer::RadioGroup2Click() {
  AggiornaControlli();
}

// n runs from 1 to 3. The explicit refresh covers the case where the folder equals the present
// text, since setText then emits no textChanged.
void TFormCpxPer::RadioButtonSalvataggioClick(int n) {
  Edit_DirPrec->setText(CartellaSalvataggioRipristino(n));
  AggiornaControlli();
}

// Sets both folders: with the archives in their subfolder, C:\Prog goes to the system field and
// C:\Prog\Archivi to the archive field; otherwise both get the same path.
void TFormCpxPer::RadioButtonVersioneClick(int n) {
  bool conArchivi = false;
  const QString cartella = CartellaVersionePrecedente(prodotto, n, &conArchivi);
  Edit_DirSys->setText(cartella);
  Edit_DirPrec->setText(conArchivi ? cartella + QStringLiteral("\\Archivi") : cartella);
  AggiornaControlli();
}

// Ticks changed with setChecked emit no clicked signal, so the refresh is called here; the other
// three headings follow the same pattern with their own columns.
void TFormCpxPer::Label2Click() {
  InvertiGruppoCaselle({CheckBox1, CheckBox2, CheckBox3, CheckBox15, CheckBox17});
  AggiornaControlli();
}

void TFormCpxPer::Label3Click() {
  InvertiGruppoCaselle({CheckBox4, CheckBox5});
  AggiornaControlli();
}

void TFormCpxPer::Label4Click() {
  InvertiGruppoCaselle({CheckBox6, CheckBox10, CheckBox7, CheckBox8});
  AggiornaControlli();
}

void TFormCpxPer::Label7Click() {
  InvertiGruppoCaselle({CheckBox11, CheckBox12, CheckBox9});
  AggiornaControlli();
}

// An empty answer leaves the path as it is. A new path needs no explicit refresh, since setText
// triggers it through textChanged.
void TFormCpxPer::BitBtn6Click() {
  const QString titolo = ripristino
                             ? QStringLiteral("Selezionare la cartella da dove leggere i dati")
                             : QStringLiteral("Selezionare la cartella sul Palmare");
  const QString scelta = platform::Porta().ScegliCartella(titolo, Edit_DirPrec->text());
  if (!scelta.isEmpty()) Edit_DirPrec->setText(scelta);
}

void TFormCpxPer::JvXPButton2Click() {
  const QString scelta = platform::Porta().ScegliCartella(
      QStringLiteral("Selezionare la cartella da dove leggere i ") + CdfDatiSistemaTra,
      Edit_DirSys->text());
  if (!scelta.isEmpty()) Edit_DirSys->setText(scelta);
}

void TFormCpxPer::JvXPButton3Click() {
  Edit_DirSys->setText(CartellaSistemaDaArchivi(Edit_DirPrec->text()));
}

// Each mode has its own pair of stored values, so saving the defaults of an export leaves those of
// a restore alone. The system folder is shared and is overwritten in either mode.
void TFormCpxPer::JvXPButton1Click() {
  const SceltaCopiaDati s = Leggi();
  const QString testo = TestoPredefinitiCopiaDati(s);
  if (ripristino) {
    RipristinaArchiviNome = testo;
    RipristinaArchiviCartella = s.cartella;
  } else {
    EsportaArchiviNome = testo;
    EsportaArchiviCartella = s.cartella;
  }
  CopiaAziendaCartellaSys = s.cartellaSistema;
}

void TFormCpxPer::BitBtn3Click() {
  ApriHelp(ripristino ? QStringLiteral("utilita/ripristina_archivi.html")
                      : QStringLiteral("utilita/esporta_archivi.html"));
}

void TFormCpxPer::BitBtn2Click() {
  reject();
}

// The window closes with accept() even when some copies failed, so a caller must look at
// copiaFatta, not at the dialog's result, to learn whether the copy succeeded.
void TFormCpxPer::BitBtn1Click() {
  // Prevents a second start from this button while the copy runs and shows its messages.
  BitBtn1->setEnabled(false);
  RichEdit1->clear();
  const EsitoCopiaDati esito = EseguiCopiaDati(Leggi(), windowTitle());
  // After a cancelled copy the window stays open, and the refresh enables BitBtn1 again if the
  // choice still allows it.
  if (esito.annullata) {
    AggiornaControlli();
    return;
  }
  RichEdit1->setPlainText(esito.registro.join(QLatin1Char('\n')));
  // Both conditions count: 12 items with one error give false, and so do 0 items without errors.
  copiaFatta = esito.contati > 0 && esito.errori.isEmpty();
  accept();
}

}  // namespace qo
