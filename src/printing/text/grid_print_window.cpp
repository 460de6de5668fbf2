#include "foundation/dates/dates.h"
#include "printing/text/grid_print_window.h"

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/preview/page_preview_window.h"
#include "registry/tables/file_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextStream>

namespace qo {

using platform::CreaControllo;

namespace {

QSpinBox* Numero(QWidget* w, const char* nome, int minimo, int massimo) {
  auto* s = CreaControllo<QSpinBox>(w, nome);
  s->setRange(minimo, massimo);
  return s;
}

QListWidget* ListaSpunte(QWidget* w, const char* nome) { return CreaControllo<QListWidget>(w, nome); }

void RiempiLista(QListWidget* l, const QStringList& voci, const QString& scelte, bool tutte) {
  l->clear();
  for (int i = 0; i < voci.size(); ++i) {
    auto* v = new QListWidgetItem(voci[i], l);
    v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    const bool sì = tutte || (i < scelte.size() && scelte.at(i) == u'S');
    v->setCheckState(sì ? Qt::Checked : Qt::Unchecked);
  }
}

QString SceltaLista(const QListWidget* l) {
  QString s;
  for (int i = 0; i < l->count(); ++i)
    s += l->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  return s;
}

void SpuntaTutti(QListWidget* l, bool sì) {
  for (int i = 0; i < l->count(); ++i)
    l->item(i)->setCheckState(sì ? Qt::Checked : Qt::Unchecked);
}

QStringList RigheMemo(const QPlainTextEdit* m) {
  QStringList r = m->toPlainText().split(u'\n');
  if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
  return r;
}

QStringList LeggiRigheFile(const QString& percorso) {
  QStringList righe;
  if (!platform::EsisteFile(percorso) || !platform::LeggiRigheTesto(percorso, righe)) righe.clear();
  return righe;
}

}  // namespace

TFormAntStGrf::TFormAntStGrf(QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("FormAntStGrf"));
  setWindowTitle(QStringLiteral("Parametri di Stampa"));
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  BitBtn1_Ant = CreaControllo<QPushButton>(this, "BitBtn1_Ant", QStringLiteral("Anteprima"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Stampa"));
  BitBtn_Pdf = CreaControllo<QPushButton>(this, "BitBtn_Pdf", QStringLiteral("PDF ->"));
  BitBtn_Chiudi = CreaControllo<QPushButton>(this, "BitBtn_Chiudi", QStringLiteral("Chiudi"));

  // "Parametri"
  auto* parametri = new QWidget;
  SpinEdit1 = Numero(parametri, "SpinEdit1", 0, 999);
  SpinEdit2 = Numero(parametri, "SpinEdit2", 0, 150);
  SpinEdit3 = Numero(parametri, "SpinEdit3", 0, 150);
  SpinEdit4 = Numero(parametri, "SpinEdit4", 0, 150);
  SpinEdit5 = Numero(parametri, "SpinEdit5", 0, 150);
  ComboBox2 = CreaControllo<QComboBox>(parametri, "ComboBox2");
  ComboBox2->setEditable(true);
  ComboBox2->addItems({"1,00", "1,05", "1,10", "1,20", "1,50", "1,80", "2,00", "2,20", "2,50",
                       "3,00", "3,50"});
  SpinEdit6 = Numero(parametri, "SpinEdit6", 0, 100);
  SpinEdit8 = Numero(parametri, "SpinEdit8", -20, 20);
  TrackBar1 = CreaControllo<QSlider>(parametri, "TrackBar1");
  TrackBar1->setOrientation(Qt::Horizontal);
  TrackBar1->setRange(-7, 10);
  ComboBox_St = CreaControllo<QComboBox>(parametri, "ComboBox_St");
  ComboBox_St->addItems({QStringLiteral("Qualsiasi"), QStringLiteral("Orizzontale"),
                         QStringLiteral("Verticale")});
  CheckListBox1 = ListaSpunte(parametri, "CheckListBox1");
  Button_SelTutti = CreaControllo<QPushButton>(parametri, "Button_SelTutti",
                                               QStringLiteral("Seleziona tutti"));
  Button_DeselTutti = CreaControllo<QPushButton>(parametri, "Button_DeselTutti",
                                                 QStringLiteral("Deseleziona tutti"));
  Label_NCol = CreaControllo<QLabel>(parametri, "Label_NCol");
  RadioGroup_TpSt = new platform::GruppoRadio(parametri, "RadioGroup_TpSt",
                                              QStringLiteral(" Prossima stampa "));
  RadioGroup_TpSt->ImpostaVoci({QStringLiteral("Testo -> Word"), QStringLiteral("Tabellare")});
  const auto etichetta = [](QWidget* w, const QString& t) { return new QLabel(t, w); };
  auto* colonne = new QWidget;
  platform::LayoutFinestra(
      colonne, {CheckListBox1, platform::LayoutRiga({Button_SelTutti, Button_DeselTutti,
                                                     Label_NCol, platform::Elastico{}})});
  platform::LayoutFinestra(
      parametri,
      {platform::LayoutRiga(
           {platform::LayoutModulo(
                {{etichetta(parametri, QStringLiteral("N. copie")), SpinEdit1},
                 {etichetta(parametri, QStringLiteral("Margine Sx")), SpinEdit2},
                 {etichetta(parametri, QStringLiteral("Margine Dx")), SpinEdit3},
                 {etichetta(parametri, QStringLiteral("Margine Superiore")), SpinEdit4},
                 {etichetta(parametri, QStringLiteral("Margine Inferiore")), SpinEdit5},
                 {etichetta(parametri, QStringLiteral("Interlinea")), ComboBox2},
                 {etichetta(parametri, QStringLiteral("Spazio fra i blocchi")), SpinEdit6},
                 {etichetta(parametri, QStringLiteral("Aumento/riduzione carattere di stampa")),
                  SpinEdit8},
                 {etichetta(parametri, QStringLiteral("Ingrandimento anteprima")), TrackBar1},
                 {etichetta(parametri, QStringLiteral("Orientamento")), ComboBox_St}}),
            colonne}),
       RadioGroup_TpSt});
  PageControl1->addTab(parametri, QStringLiteral("Parametri"));

  // " Dati "
  auto* dati = new QWidget;
  SpinEdit_MaxCar = Numero(dati, "SpinEdit_MaxCar", 0, 999);
  CheckBox6 = CreaControllo<QCheckBox>(dati, "CheckBox6", QStringLiteral("Stampa griglia"));
  CheckBox7 = CreaControllo<QCheckBox>(dati, "CheckBox7", QStringLiteral("Media colonne"));
  CheckBox_tc = CreaControllo<QCheckBox>(dati, "CheckBox_tc", QStringLiteral("Tronca dati"));
  CheckBox_Tg = CreaControllo<QCheckBox>(dati, "CheckBox_Tg", QStringLiteral("Taglia"));
  CheckBox11 = CreaControllo<QCheckBox>(dati, "CheckBox11",
                                        QStringLiteral("Spaziare le colonne come in tabella"));
  CheckBox_Pag =
      CreaControllo<QCheckBox>(dati, "CheckBox_Pag", QStringLiteral("Stampare in N. Pagina"));
  platform::LayoutFinestra(
      dati, {platform::LayoutModulo(
                 {{etichetta(dati, QStringLiteral("Max car. colonna")), SpinEdit_MaxCar}}),
             CheckBox6, CheckBox7, CheckBox_tc, CheckBox_Tg, CheckBox11, CheckBox_Pag,
             platform::Elastico{}});
  PageControl1->addTab(dati, QStringLiteral(" Dati "));

  // "Intestazione"
  auto* intestazione = new QWidget;
  CheckBox2 = CreaControllo<QCheckBox>(intestazione, "CheckBox2", QStringLiteral("Stampare "));
  CheckBox3 = CreaControllo<QCheckBox>(intestazione, "CheckBox3",
                                       QStringLiteral("su ogni inizio pag."));
  CheckBox4 = CreaControllo<QCheckBox>(intestazione, "CheckBox4", QStringLiteral("con bordo"));
  MemoIniz1 = CreaControllo<QPlainTextEdit>(intestazione, "MemoIniz1");
  MemoIniz2 = CreaControllo<QPlainTextEdit>(intestazione, "MemoIniz2");
  Edit1 = CreaControllo<QLineEdit>(intestazione, "Edit1");
  JvXPButton8 = CreaControllo<QPushButton>(intestazione, "JvXPButton8", QStringLiteral("..."));
  JvXPButton8->setToolTip(QStringLiteral("Assegna il titolo di default"));
  platform::LayoutFinestra(
      intestazione,
      {platform::LayoutRiga({CheckBox2, CheckBox3, CheckBox4, platform::Elastico{}}),
       etichetta(intestazione, QStringLiteral("  Intestazione ")), MemoIniz1,
       etichetta(intestazione,
                 QStringLiteral(" Dati personalizzabili e salvabili nella configurazione da "
                                "aggiungere all’intestazione ")),
       MemoIniz2,
       platform::LayoutRiga({etichetta(intestazione, QStringLiteral("Titolo")), Edit1,
                             JvXPButton8})});
  PageControl1->addTab(intestazione, QStringLiteral("Intestazione"));

  // "Note finali"
  auto* note = new QWidget;
  CheckBox1 = CreaControllo<QCheckBox>(note, "CheckBox1", QStringLiteral("Stampare"));
  CheckBox5 = CreaControllo<QCheckBox>(note, "CheckBox5", QStringLiteral("con bordo"));
  MemoFine1 = CreaControllo<QPlainTextEdit>(note, "MemoFine1");
  MemoFine2 = CreaControllo<QPlainTextEdit>(note, "MemoFine2");
  platform::LayoutFinestra(
      note, {platform::LayoutRiga({CheckBox1, CheckBox5, platform::Elastico{}}),
             etichetta(note, QStringLiteral(" Note finali ")), MemoFine1,
             etichetta(note, QStringLiteral(" Dati personalizzabili e salvabili nella "
                                            "configurazione da aggiungere alle note finali ")),
             MemoFine2});
  PageControl1->addTab(note, QStringLiteral("Note finali"));

  // "Totali"
  auto* totali = new QWidget;
  CheckBox_StTot =
      CreaControllo<QCheckBox>(totali, "CheckBox_StTot", QStringLiteral("Stampare i Totali "));
  Edit_Tot = CreaControllo<QLineEdit>(totali, "Edit_Tot");
  Edit_Tot->setPlaceholderText(QStringLiteral("Totali"));
  SpinEdit_ColTot = Numero(totali, "SpinEdit_ColTot", 0, 255);
  CheckListBox_Tot = ListaSpunte(totali, "CheckListBox_Tot");
  platform::LayoutFinestra(
      totali, {platform::LayoutRiga({CheckBox_StTot, Edit_Tot,
                                     etichetta(totali, QStringLiteral("sulla colonna")),
                                     SpinEdit_ColTot}),
               etichetta(totali, QStringLiteral(" Colonne su cui calcolare i totali ")),
               CheckListBox_Tot});
  PageControl1->addTab(totali, QStringLiteral("Totali"));

  // "Stili"
  auto* stili = new QWidget;
  CheckListBox_Grs = ListaSpunte(stili, "CheckListBox_Grs");
  CheckListBox_Red = ListaSpunte(stili, "CheckListBox_Red");
  CheckListBox_Blu = ListaSpunte(stili, "CheckListBox_Blu");
  platform::LayoutFinestra(
      stili, {etichetta(stili, QStringLiteral(" Stili delle colonne ")),
              platform::LayoutRiga(
                  {platform::LayoutColonna({etichetta(stili, QStringLiteral(" Grassetto ")),
                                            CheckListBox_Grs}),
                   platform::LayoutColonna({etichetta(stili, QStringLiteral(" Colore Rosso ")),
                                            CheckListBox_Red}),
                   platform::LayoutColonna({etichetta(stili, QStringLiteral(" Colore Blu ")),
                                            CheckListBox_Blu})})});
  PageControl1->addTab(stili, QStringLiteral("Stili"));

  platform::LayoutFinestra(
      this, {PageControl1, platform::LayoutRiga({BitBtn1_Ant, BitBtn2, BitBtn_Pdf,
                                                 platform::Elastico{}, BitBtn_Chiudi})});
  resize(900, 620);

  connect(BitBtn1_Ant, &QPushButton::clicked, this, [this] { Chiudi(Azione::Anteprima); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { Chiudi(Azione::Stampa); });
  connect(BitBtn_Pdf, &QPushButton::clicked, this, [this] {
    if (ControllaAccesso(26, false, true)) Chiudi(Azione::Pdf);
  });
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, [this] { Chiudi(Azione::Nessuna); });
  connect(RadioGroup_TpSt, &platform::GruppoRadio::Cliccato, this,
          [this] { Chiudi(Azione::Nessuna); });
  connect(Button_SelTutti, &QPushButton::clicked, this, [this] {
    SpuntaTutti(CheckListBox1, true);
    AggiornaConteggio();
  });
  connect(Button_DeselTutti, &QPushButton::clicked, this, [this] {
    SpuntaTutti(CheckListBox1, false);
    AggiornaConteggio();
  });
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { AggiornaConteggio(); });
  connect(JvXPButton8, &QPushButton::clicked, this, [this] { Edit1->setText(titoloDefault); });
  for (QCheckBox* c : {CheckBox2, CheckBox1, CheckBox11, CheckBox_Pag})
    connect(c, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
}

void TFormAntStGrf::Chiudi(Azione a) {
  azione = a;
  if (a == Azione::Nessuna)
    reject();
  else
    accept();
}

void TFormAntStGrf::AggiornaConteggio() {
  int n = 0;
  for (int i = 0; i < CheckListBox1->count(); ++i)
    if (CheckListBox1->item(i)->checkState() == Qt::Checked) ++n;
  Label_NCol->setText(n > 0 ? QString::number(n) : QString());
}

void TFormAntStGrf::AggiornaVisibilita() {
  CheckBox3->setVisible(CheckBox2->isChecked());
  CheckBox4->setVisible(CheckBox2->isChecked());
  CheckBox5->setVisible(CheckBox1->isChecked());
  CheckBox7->setVisible(!CheckBox11->isChecked());
}

void TFormAntStGrf::Riempi(const ParametriStampaGriglia& p, const QStringList& nomi,
                           const QString& maschera) {
  SpinEdit1->setValue(p.copie);
  SpinEdit2->setValue(p.margineSx);
  SpinEdit3->setValue(p.margineDx);
  SpinEdit4->setValue(p.margineSup);
  SpinEdit5->setValue(p.margineInf);
  ComboBox2->setCurrentText(QLocale(QLocale::Italian).toString(p.interlinea, 'f', 2));
  SpinEdit6->setValue(p.spazioBlocchi);
  SpinEdit8->setValue(p.variazioneCarattere);
  TrackBar1->setValue(p.zoomAnteprima);
  ComboBox_St->setCurrentIndex(std::clamp(p.orientamento, 0, 2));
  RiempiLista(CheckListBox1, nomi, maschera, maschera.isEmpty());
  RadioGroup_TpSt->ImpostaItemIndex(StampaTabellareOk ? 1 : 0);
  SpinEdit_MaxCar->setValue(p.maxCarColonna);
  CheckBox6->setChecked(p.stampaGriglia);
  CheckBox7->setChecked(p.mediaColonne);
  CheckBox_tc->setChecked(p.troncaDati);
  CheckBox_Tg->setChecked(p.taglia);
  CheckBox11->setChecked(p.spaziaComeTabella);
  CheckBox_Pag->setChecked(p.numeroPagina);
  CheckBox2->setChecked(p.intestazione);
  CheckBox3->setChecked(p.intestazioneOgniPagina);
  CheckBox4->setChecked(p.intestazioneBordo);
  MemoIniz1->setPlainText(p.righeIntestazione.join(u'\n'));
  MemoIniz2->setPlainText(p.datiIntestazione.join(u'\n'));
  Edit1->setText(p.titolo);
  CheckBox1->setChecked(p.note);
  CheckBox5->setChecked(p.noteBordo);
  MemoFine1->setPlainText(p.righeNote.join(u'\n'));
  MemoFine2->setPlainText(p.datiNote.join(u'\n'));
  CheckBox_StTot->setChecked(p.totali);
  Edit_Tot->setText(p.etichettaTotali);
  SpinEdit_ColTot->setValue(p.colonnaEtichetta);
  RiempiLista(CheckListBox_Tot, nomi, p.colonneTotali, false);
  RiempiLista(CheckListBox_Grs, nomi, p.grassetto, false);
  RiempiLista(CheckListBox_Red, nomi, p.rosso, false);
  RiempiLista(CheckListBox_Blu, nomi, p.blu, false);
  AggiornaConteggio();
  AggiornaVisibilita();
}

bool TFormAntStGrf::Leggi(ParametriStampaGriglia& p, QString& maschera) const {
  p.copie = SpinEdit1->value();
  p.margineSx = SpinEdit2->value();
  p.margineDx = SpinEdit3->value();
  p.margineSup = SpinEdit4->value();
  p.margineInf = SpinEdit5->value();
  p.spazioBlocchi = SpinEdit6->value();
  p.variazioneCarattere = SpinEdit8->value();
  p.zoomAnteprima = TrackBar1->value();
  p.orientamento = ComboBox_St->currentIndex();
  p.maxCarColonna = SpinEdit_MaxCar->value();
  p.stampaGriglia = CheckBox6->isChecked();
  p.mediaColonne = CheckBox7->isChecked();
  p.troncaDati = CheckBox_tc->isChecked();
  p.taglia = CheckBox_Tg->isChecked();
  p.spaziaComeTabella = CheckBox11->isChecked();
  p.numeroPagina = CheckBox_Pag->isChecked();
  p.intestazione = CheckBox2->isChecked();
  p.intestazioneOgniPagina = CheckBox3->isChecked();
  p.intestazioneBordo = CheckBox4->isChecked();
  p.righeIntestazione = RigheMemo(MemoIniz1);
  p.datiIntestazione = RigheMemo(MemoIniz2);
  p.titolo = Edit1->text();
  p.note = CheckBox1->isChecked();
  p.noteBordo = CheckBox5->isChecked();
  p.righeNote = RigheMemo(MemoFine1);
  p.datiNote = RigheMemo(MemoFine2);
  p.totali = CheckBox_StTot->isChecked();
  p.etichettaTotali = Edit_Tot->text().isEmpty() ? QStringLiteral("Totali") : Edit_Tot->text();
  p.colonnaEtichetta = SpinEdit_ColTot->value();
  p.colonneTotali = SceltaLista(CheckListBox_Tot);
  p.grassetto = SceltaLista(CheckListBox_Grs);
  p.rosso = SceltaLista(CheckListBox_Red);
  p.blu = SceltaLista(CheckListBox_Blu);
  maschera = SceltaLista(CheckListBox1);
  QString testo = ComboBox2->currentText().trimmed();
  testo.replace(u',', u'.');
  bool ok = false;
  const double interlinea = testo.toDouble(&ok);
  if (!ok || interlinea <= 0) {
    MostraErrore(QStringLiteral("interlinea errata"));
    return false;
  }
  p.interlinea = interlinea;
  return true;
}

// --- The entry routine.

namespace {

// Writes the PDF of the print; the name is asked unless a path is given. False when nothing
// was written (cancelled or failed, the failure shown).
bool CreaPdfGriglia(const GrigliaStampaGrafica& g, int ultimaRiga, int rigaSeparatrice,
                    const ParametriStampaGriglia& p, const QString& nomeDocumento, bool diretto) {
  QString percorso;
  if (diretto) {
    percorso = QDir(DirScambio).filePath(nomeDocumento + QStringLiteral(".pdf"));
  } else {
    percorso = ChiediNomePdf(nomeDocumento.isEmpty() ? p.titolo.trimmed() : nomeDocumento);
    if (percorso.isEmpty()) return false;
  }
  QString errore;
  if (!ScriviPdfGriglia(g, ultimaRiga, rigaSeparatrice, p, percorso, errore)) {
    ErroreConSuffisso(QStringLiteral("Durante la stampa"), QStringLiteral(": ") + errore);
    return false;
  }
  UltimoFileCreato = percorso;
  if (!diretto) MostraFileCreato();
  return true;
}

}  // namespace

void StampaGriglia(const platform::Griglia& griglia, int ultimaRiga, int rigaSeparatrice,
                   int noteIntestazione, int noteFinali, int orientamento, const InsiemeColonne& a,
                   const InsiemeColonne& b, const InsiemeColonne& c, bool modoTipo,
                   QString& maschera, const QString& nomeConfigurazione, const QString& titolo,
                   const QString& nomeDocumento, bool pdfDiretto) {
  (void)nomeConfigurazione;
  QString titoloPulito;
  TogliPrefissoCaption(titolo, titoloPulito);
  QString nome = PulisciNomeDocumentoGriglia(nomeDocumento);
  if (nome.isEmpty() && pdfDiretto)
    nome = PulisciNomeDocumentoGriglia(
        QStringLiteral("Pdf-") +
        QLocale().toString(AdessoPc(), QLocale::ShortFormat));
  QString mascheraLavoro =
      maschera.trimmed().isEmpty() ? QStringLiteral("SSSSSSSSSSSSSSS") : maschera;

  ParametriStampaGriglia p = ParametriGriglia;
  if (noteIntestazione != 3) p.intestazione = noteIntestazione == 2;
  if (noteFinali != 3) p.note = noteFinali == 2;
  if (orientamento >= 0 && orientamento <= 2) p.orientamento = orientamento;
  p.titolo = titoloPulito;
  p.righeIntestazione.clear();
  p.righeNote.clear();
  if (noteIntestazione > 0) p.righeIntestazione = LeggiRigheFile(PercorsoNoteStGraf(u'1'));
  if (noteFinali > 0) p.righeNote = LeggiRigheFile(PercorsoNoteStGraf(u'2'));

  GrigliaLavoro lavoro = GrigliaLavoroDa(griglia);
  int ultima = ultimaRiga < 1 ? UltimaRigaGrigliaLavoro(lavoro) : ultimaRiga;

  if (pdfDiretto) {
    GrigliaStampaGrafica g =
        PreparaGrigliaStampa(lavoro, ultima, mascheraLavoro, a, b, c, modoTipo, p);
    CreaPdfGriglia(g, ultima, rigaSeparatrice, p, nome, true);
    return;
  }

  QStringList nomi;
  for (int k = 0; k < griglia.columnCount(); ++k) {
    const QString t = griglia.Cella(k, 0).trimmed();
    nomi << (t.isEmpty() ? QStringLiteral("Colonna ") + QString::number(k) : t);
  }
  TFormAntStGrf finestra;
  finestra.titoloDefault = titoloPulito;
  finestra.Riempi(p, nomi, mascheraLavoro);
  for (;;) {
    finestra.azione = TFormAntStGrf::Azione::Nessuna;
    platform::MostraModale(finestra);
    const TFormAntStGrf::Azione azione = finestra.azione;
    if (azione == TFormAntStGrf::Azione::Nessuna) break;
    if (!finestra.Leggi(p, mascheraLavoro)) continue;
    GrigliaStampaGrafica g =
        PreparaGrigliaStampa(lavoro, ultima, mascheraLavoro, a, b, c, modoTipo, p);
    if (azione == TFormAntStGrf::Azione::Anteprima) {
      int pagine = 1;
      QImage immagine;
      {
        platform::CursoreAttesaGuardia attesa;
        immagine = AnteprimaGriglia(g, ultima, rigaSeparatrice, p, pagine);
      }
      MostraAnteprimaStampa(immagine, false, QString(), 0, 0, 0, 1, 1);
    } else if (azione == TFormAntStGrf::Azione::Stampa) {
      QPrinter stampante(QPrinter::HighResolution);
      QString titoloLavoro;
      TitoloStampa(QStringLiteral("Tabellare"), titoloLavoro);
      stampante.setDocName(titoloLavoro);
      QPrintDialog dialogo(&stampante);
      dialogo.setObjectName(QStringLiteral("PrintDialog1"));
      if (platform::MostraModale(dialogo) != QDialog::Accepted) continue;
      // Every copy is its own job, numbered from page 1; the first failure stops the copies.
      for (int copia = 0; copia < std::max(1, p.copie); ++copia) {
        QString errore;
        platform::CursoreAttesaGuardia attesa;
        if (!StampaGrigliaSuStampante(stampante, g, ultima, rigaSeparatrice, p, errore)) {
          stampante.abort();
          ErroreConSuffisso(QStringLiteral("Durante la stampa"), QStringLiteral(": ") + errore);
          break;
        }
      }
    } else {
      CreaPdfGriglia(g, ultima, rigaSeparatrice, p, nome, false);
    }
  }
  QString mascheraFinale;
  ParametriStampaGriglia finale = p;
  if (finestra.Leggi(finale, mascheraFinale)) {
    p = finale;
    maschera = mascheraFinale;
  }
  StampaTabellareOk = finestra.RadioGroup_TpSt->ItemIndex() == 1;
  ParametriGriglia = p;
}

}  // namespace qo
