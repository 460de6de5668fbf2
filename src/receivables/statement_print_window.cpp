#include "receivables/statement_print_window.h"

#include "foundation/files/file_names.h"
#include "receivables/statement_grid.h"
#include "receivables/statement_index.h"
#include "receivables/statement_summary.h"
#include "receivables/statement_window.h"
#include "receivables/statements.h"
#include "receivables/statements_ledger.h"

#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/external_programs.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/text/plain_text_print.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/windows/search_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include <memory>

namespace qo {

namespace {

using platform::CreaControllo;

QDate Oggi() { return QDate(AnnoLavoro, MeseLavoro, GiornoLavoro); }

double LeggiImporto(const QLineEdit* e) {
  bool errore = false;
  const double v = ConvertiRealeFlag(e->text().trimmed(), CodFormatoEstrattiConto, errore);
  return errore ? 0.0 : v;
}

QFont CarattereTestoEC() {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSizeF(8);
  return f;
}

QString TestoModo(int modo, int quale) {
  static const char* const testi[5][5] = {
      {" Stampa operazioni: ", "Stampa solo le partite aperte", "Stampa", "Stampa Estratto Conto",
       "Stampa tutte le operazioni"},
      {" Visualizza operazioni: ", "Visualizza solo le partite aperte", "Visualizza",
       "Visualizza Estratto Conto", "Visualizza tutte le operazioni"},
      {" Riepiloga le operazioni: ", "Stampa solo le partite aperte", "Riepilogo",
       "Riepilogo Estratti Conto", "Riepilogo di tutte le operazioni"},
      {" Cancella operazioni: ", "Stampa solo le partite aperte", "Cancella",
       "Cancella Estratti Conto", "Cancella tutte le operazioni"},
      {" Seleziona operazioni: ", "Utilizza solo le partite aperte", "Crea",
       "Crea Estratto Conto in PDF", "Utilizza tutte le operazioni"}};
  return QString::fromUtf8(testi[std::clamp(modo, 0, 4)][quale]);
}

QString SecondaVoceModo(int modo) {
  static const char* const voci[5] = {
      "Seleziona le operazioni da stampare", "Seleziona le operazioni da visualizzare",
      "Seleziona le operazioni da riepilogare", "Seleziona le operazioni da cancellare",
      "Seleziona le operazioni"};
  return QString::fromUtf8(voci[std::clamp(modo, 0, 4)]);
}

IntestazioneTestoEC IntestazioneTesto(const RecArchivio* a, const ELEM* e) {
  IntestazioneTestoEC t;
  if (EcStampaMittenteOk)
    for (const QString& r : RigheIntestazioneDitta) t.mittente << r;
  t.destinatario = EcStampaDestinatarioOk;
  IndirizzoElemento(a, e, t.nome, t.continuazione, t.indirizzo, t.localita);
  return t;
}

}  // namespace

TFormStEstC::TFormStEstC(RecArchivio* archivio, int modo, bool piuElementi)
    : FinestraModale(nullptr, "TFormStEstC", TestoModo(modo, 3)),
      archivio_(archivio),
      modo_(modo),
      piuElementi_(piuElementi) {
  RadioGroup4 = new platform::GruppoRadio(this, "RadioGroup4", QString(),
                                          {TestoModo(modo, 4), SecondaVoceModo(modo)});
  RadioGroup4->ImpostaItemIndex(0);
  GroupBox1 = CreaControllo<QWidget>(this, "GroupBox1");
  RadioButton1 = CreaControllo<QRadioButton>(GroupBox1, "RadioButton1",
                                             QStringLiteral("intero  Estratto Conto"));
  RadioButton1b = CreaControllo<QRadioButton>(GroupBox1, "RadioButton1b",
                                              QStringLiteral("alla data odierna "));
  RadioButton2 = CreaControllo<QRadioButton>(GroupBox1, "RadioButton2", QStringLiteral("da data ..."));
  RadioButton3 = CreaControllo<QRadioButton>(GroupBox1, "RadioButton3",
                                             QStringLiteral("fino alla data ..."));
  auto* periodi = new QButtonGroup(this);
  for (QRadioButton* r : {RadioButton1, RadioButton1b, RadioButton2, RadioButton3}) periodi->addButton(r);
  RadioButton1->setChecked(true);
  auto data = [this](const char* nome, const QDate& d) {
    auto* e = CreaControllo<QDateEdit>(GroupBox1, nome);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    e->setDate(d);
    return e;
  };
  DateTimePicker1 = data("DateTimePicker1", QDate(AnnoLavoro, 1, 1));
  DateTimePicker2 = data("DateTimePicker2", Oggi());
  DateTimePicker3 = data("DateTimePicker3", Oggi());
  auto* labelA = CreaControllo<QLabel>(GroupBox1, "Label_a", QStringLiteral("a data"));
  RadioGroup3 = new platform::GruppoRadio(
      GroupBox1, "RadioGroup3", QStringLiteral(" movimenti ... "),
      {QStringLiteral("tutti"), QStringLiteral("in Dare"), QStringLiteral("in Avere"),
       QStringLiteral("con descr.")});
  RadioGroup3->ImpostaItemIndex(0);
  Edit3 = CreaControllo<QLineEdit>(GroupBox1, "Edit3");
  Edit3->setPlaceholderText(QStringLiteral("descrizione da ricercare"));
  RadioGroup_RpSal = new platform::GruppoRadio(
      GroupBox1, "RadioGroup_RpSal", QStringLiteral(" riporta saldo precedente ... "),
      {QStringLiteral("no"), QStringLiteral("in Dare/Avere"), QStringLiteral("solo in Dare"),
       QStringLiteral("solo in Avere")});
  RadioGroup_RpSal->ImpostaItemIndex(0);
  CheckBox2 = CreaControllo<QCheckBox>(GroupBox1, "CheckBox2", TestoModo(modo, 1));
  CheckBox_saldo = CreaControllo<QCheckBox>(GroupBox1, "CheckBox_saldo",
                                            QStringLiteral("Ridistribuire l'eventuale saldo finale"));
  auto* labelAb = CreaControllo<QLabel>(GroupBox1, "Label_ab",
                                        QStringLiteral("Max abbuono da considerare"));
  Edit4 = CreaControllo<QLineEdit>(GroupBox1, "Edit4");
  Edit4->setText(FormattaNumero(CodFormatoEstrattiConto, false, AbbuonoMax != 0.0 ? AbbuonoMax : 0.01));
  RadioGroup1 = new platform::GruppoRadio(
      GroupBox1, "RadioGroup1", QStringLiteral(" Considera solo gli estratti conto:  "),
      {QStringLiteral("tutti"), QStringLiteral("a saldo"), QStringLiteral("non a saldo"),
       QStringLiteral("con saldo minore di ..."), QStringLiteral("con saldo Maggiore di ..."),
       QStringLiteral("movimentati"), QStringLiteral("non movimentati")});
  RadioGroup1->ImpostaItemIndex(0);
  Edit1 = CreaControllo<QLineEdit>(GroupBox1, "Edit1");
  Edit2 = CreaControllo<QLineEdit>(GroupBox1, "Edit2");
  // The options kept from the last run.
  Edit1->setText(FormattaNumero(CodFormatoEstrattiConto, false, EcSaldoMinore != 0.0 ? EcSaldoMinore : 0.01));
  Edit2->setText(FormattaNumero(CodFormatoEstrattiConto, false, EcSaldoMaggiore != 0.0 ? EcSaldoMaggiore : 0.01));
  RadioGroup_RpSal->ImpostaItemIndex(std::clamp(RiportoSaldoPrecedente, 0, 3));
  CheckBox2->setChecked(SoloPartiteAperteOk);
  CheckBox_saldo->setChecked(RidistribuisciSaldoOk);
  platform::LayoutFinestra(
      GroupBox1,
      {platform::LayoutRiga({RadioButton1, RadioButton1b, platform::Elastico{}}),
       platform::LayoutRiga({RadioButton2, DateTimePicker1, labelA, DateTimePicker2,
                             platform::Elastico{}}),
       platform::LayoutRiga({RadioButton3, DateTimePicker3, platform::Elastico{}}),
       platform::LayoutRiga({RadioGroup3, Edit3}), RadioGroup_RpSal,
       platform::LayoutRiga({CheckBox2, CheckBox_saldo, labelAb, Edit4, platform::Elastico{}}),
       platform::LayoutRiga({RadioGroup1, platform::LayoutColonna({Edit1, Edit2})})});
  CheckBox3 = CreaControllo<QCheckBox>(this, "CheckBox3",
                                       QStringLiteral("Stampa più E/C sulla stessa pagina"));
  CheckBox4 = CreaControllo<QCheckBox>(this, "CheckBox4",
                                       QStringLiteral("Visualizza anche le singole operazioni degli E/C"));
  CheckBox3->setChecked(StampaPiuEcPaginaOk);
  Label3 = CreaControllo<QLabel>(this, "Label3", QStringLiteral("* * * Cancella e/c * * *"));
  Label3->setVisible(modo == 3);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", TestoModo(modo, 2));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  auto* pannello = Contenitore(platform::LayoutRiga({platform::Elastico{}, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {Label3, RadioGroup4, GroupBox1, CheckBox3, CheckBox4, pannello});
  resize(760, 620);
  QString caption;
  PrefissoCaption(TestoModo(modo, 3), caption);
  setWindowTitle(caption);

  auto aggiorna = [this] { AggiornaVisibilita(); };
  for (platform::GruppoRadio* g : {RadioGroup4, RadioGroup3, RadioGroup_RpSal, RadioGroup1})
    connect(g, &platform::GruppoRadio::Cliccato, this, aggiorna);
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           RadioButton1, RadioButton1b, RadioButton2, RadioButton3, CheckBox_saldo, CheckBox4})
    connect(b, &QAbstractButton::toggled, this, aggiorna);
  connect(CheckBox2, &QCheckBox::toggled, this, [this](bool spuntato) {
    if (spuntato && CheckBox_saldo->isVisibleTo(this) && RadioGroup1->ItemIndex() == 0)
      RadioGroup1->ImpostaItemIndex(2);
    AggiornaVisibilita();
  });
  for (QLineEdit* e : {Edit1, Edit2, Edit4})
    connect(e, &QLineEdit::editingFinished, this, [e] {
      e->setText(FormattaNumero(CodFormatoEstrattiConto, false, LeggiImporto(e)));
    });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormStEstC::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  AggiornaVisibilita();
}

void TFormStEstC::AggiornaVisibilita() {
  const bool gruppo = RadioGroup4->ItemIndex() == 1;
  GroupBox1->setVisible(gruppo);
  const bool da = RadioButton2->isChecked();
  DateTimePicker1->setVisible(da);
  DateTimePicker2->setVisible(da);
  if (auto* l = findChild<QLabel*>(QStringLiteral("Label_a"))) l->setVisible(da);
  DateTimePicker3->setVisible(RadioButton3->isChecked());
  Edit3->setVisible(RadioGroup3->ItemIndex() == 3);
  RadioGroup_RpSal->setVisible(
      (da && modo_ != 2) ||
      (modo_ == 3 && (RadioButton1b->isChecked() || RadioButton3->isChecked())));
  const bool selezione = gruppo && piuElementi_ && modo_ != 3;
  RadioGroup1->setVisible(selezione);
  if (!selezione) RadioGroup1->ImpostaItemIndex(0);
  const int mov = RadioGroup3->ItemIndex();
  const bool aperte = gruppo && (mov == 0 || mov == 3) &&
                      (modo_ == 0 || modo_ == 1 || modo_ == 4 || (modo_ == 2 && CheckBox4->isChecked()));
  CheckBox2->setVisible(aperte);
  CheckBox_saldo->setVisible(aperte && CheckBox2->isChecked());
  const int sel = RadioGroup1->ItemIndex();
  const bool abbuono = gruppo && (CheckBox_saldo->isVisibleTo(this) || sel == 1 || sel == 2 ||
                                  sel == 5 || sel == 6);
  Edit4->setVisible(abbuono);
  if (auto* l = findChild<QLabel*>(QStringLiteral("Label_ab"))) l->setVisible(abbuono);
  Edit1->setVisible(sel == 3);
  Edit2->setVisible(sel == 4);
  CheckBox3->setVisible(modo_ == 0);
  CheckBox4->setVisible(modo_ == 2);
}

OpzioniStampaEC TFormStEstC::Opzioni() const {
  OpzioniStampaEC o;
  o.modo = modo_;
  o.cliente = archivio_ != nullptr && archivio_->NOME_ARCH7 == QStringLiteral("CLIENTI");
  o.unaPagina = modo_ == 0 && CheckBox3->isChecked();
  o.singoleOperazioni = modo_ == 2 && CheckBox4->isChecked();
  if (RadioGroup4->ItemIndex() != 1) return o;  // every movement of the whole statement
  o.periodo = RadioButton1b->isChecked() ? 1 : RadioButton2->isChecked() ? 2
              : RadioButton3->isChecked() ? 3 : 0;
  o.daData = DateTimePicker1->date();
  o.aData = DateTimePicker2->date();
  o.finoData = DateTimePicker3->date();
  o.movimenti = std::max(0, RadioGroup3->ItemIndex());
  o.descrizione = Edit3->text();
  o.riportaVisibile = RadioGroup_RpSal->isVisibleTo(this);
  o.riportaSaldo = std::max(0, RadioGroup_RpSal->ItemIndex());
  o.partiteAperte = CheckBox2->isVisibleTo(this) && CheckBox2->isChecked();
  o.ridistribuisci = o.partiteAperte && CheckBox_saldo->isChecked();
  o.abbuono = LeggiImporto(Edit4);
  o.selezione = RadioGroup1->isVisibleTo(this) ? std::max(0, RadioGroup1->ItemIndex()) : 0;
  o.sogliaMinore = LeggiImporto(Edit1);
  o.sogliaMaggiore = LeggiImporto(Edit2);
  if (o.sogliaMinore == 0.0) o.sogliaMinore = 0.01;
  if (o.sogliaMaggiore == 0.0) o.sogliaMaggiore = 0.01;
  return o;
}

void TFormStEstC::BitBtn1Click() {
  if (RadioGroup4->ItemIndex() != 1) {
    // Every movement: whole statement, 'tutti', 'tutti', no open items, one job each.
    RadioButton1->setChecked(true);
    RadioGroup3->ImpostaItemIndex(0);
    RadioGroup1->ImpostaItemIndex(0);
    CheckBox2->setChecked(false);
    CheckBox_saldo->setChecked(false);
    CheckBox3->setChecked(false);
  }
  BitBtn1->setEnabled(false);
  EcSaldoMinore = LeggiImporto(Edit1);
  EcSaldoMaggiore = LeggiImporto(Edit2);
  AbbuonoMax = LeggiImporto(Edit4);
  RiportoSaldoPrecedente = std::max(0, RadioGroup_RpSal->ItemIndex());
  SoloPartiteAperteOk = CheckBox2->isChecked();
  RidistribuisciSaldoOk = CheckBox_saldo->isChecked();
  StampaPiuEcPaginaOk = CheckBox3->isChecked();
  EseguiStampaEstrattiConto(archivio_, Opzioni());
  accept();
}

int EseguiStampaEstrattiConto(RecArchivio* archivio, const OpzioniStampaEC& o) {
  if (archivio == nullptr) return 0;
  std::vector<ELEM*> scelti;
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
    if (e->ValidoSel) scelti.push_back(e);
  const int n = int(scelti.size());
  if (o.modo == 0 && n > 2 &&
      !Conferma(QStringLiteral("Confermi la stampa di ") + QString::number(n) +
                QStringLiteral(" E/C?")))
    return 0;
  if (o.modo == 4 && n > 2 &&
      !Conferma(QStringLiteral("Confermi la creazione di ") + QString::number(n) +
                QStringLiteral(" E/C in PDF?")))
    return 0;
  if (o.modo == 2) LiberaRiepilogoEC();
  std::unique_ptr<QPrinter> stampante;
  if (o.modo == 0) {
    stampante = std::make_unique<QPrinter>();
    stampante->setDocName(QStringLiteral("Estratto Conto"));
    QPrintDialog dialogo(stampante.get());
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    if (platform::MostraModale(dialogo) != QDialog::Accepted) return 0;
  }
  if (o.modo == 3 && !Conferma(QStringLiteral("Confermi Cancellazione E/C?"))) return 0;
  CaricaIndiceEstrattoConto(archivio, o.modo == 3 && !ModoRete, false);
  const QDate data = DataEstrattoContoEC(o);
  QStringList unaPagina;
  QStringList nonLetti;
  int elaborati = 0, cancellati = 0, contatore = 1;
  bool stampaFallita = false;
  for (ELEM* e : scelti) {
    bool esiste = true, incompleto = false;
    const bool letto = LeggiEstrattoConto(archivio, e, &esiste, &incompleto);
    if ((!letto && esiste) || incompleto) {
      // Never printed as an empty statement, never saved back over the stored one.
      nonLetti << PrimoCampoElemento(archivio, e).trimmed();
      LiberaEstrattoConto();
      continue;
    }
    QList<NodoEstrConto> movimenti = ListaEstrConto;
    const int tolti = FiltraMovimentiEC(movimenti, o);
    if (o.modo != 3 && o.partiteAperte) PartiteAperteEC(movimenti, o);
    double dare = 0.0, avere = 0.0;
    if (!SelezionaPerSaldoEC(movimenti, o, dare, avere)) {
      LiberaEstrattoConto();
      continue;
    }
    const QString nome = PrimoCampoElemento(archivio, e).trimmed();
    switch (o.modo) {
      case 0: {
        const QStringList righe =
            StampaTestoEstrattoConto(movimenti, IntestazioneTesto(archivio, e), data, 100);
        if (o.unaPagina) {
          unaPagina << righe << QString() << QString() << QString();
        } else {
          QString errore;
          if (!StampaRigheTesto(*stampante, righe, CarattereTestoEC(), &errore)) {
            MostraErrore(QStringLiteral("Errore durante la stampa: ") + errore);
            stampaFallita = true;
          }
        }
        break;
      }
      case 1: {
        ListaEstrConto = movimenti;
        const bool avanti =
            MostraFinestraEstrattoConto(archivio, e, false, true, false, true, false, n > 1);
        LiberaEstrattoConto();
        ++elaborati;
        if (!avanti) return elaborati;
        continue;
      }
      case 2:
        AggiungiRiepilogoEC(NomeCittaElemento(archivio, e), movimenti, avere, dare,
                            o.singoleOperazioni, contatore);
        break;
      case 3:
        // The statement saved as filtered: the removed movements are deleted.
        ListaEstrConto = movimenti;
        if (SalvaEstrattoConto(archivio, e))
          cancellati += tolti;
        else
          nonLetti << nome;
        break;
      case 4:
        ListaEstrConto = movimenti;
        if (!StampaEstrattoContoDiretta(archivio, e, true, NomeDocumentoPdfEstrattoConto(archivio, e))) {
          LiberaEstrattoConto();
          continue;
        }
        break;
      default: break;
    }
    LiberaEstrattoConto();
    if (stampaFallita) break;
    ++elaborati;
  }
  if (o.modo == 0 && o.unaPagina && !unaPagina.isEmpty()) {
    QString errore;
    if (!StampaRigheTesto(*stampante, unaPagina, CarattereTestoEC(), &errore))
      MostraErrore(QStringLiteral("Errore durante la stampa: ") + errore);
  }
  if (!nonLetti.isEmpty())
    MostraErrore(QStringLiteral("Estratti Conto non leggibili per intero, non elaborati né "
                                "modificati: ") +
                 nonLetti.join(QStringLiteral(", ")));
  if (o.modo == 2)
    MostraRiepilogoEstrattiConto(
        o.cliente ? QStringLiteral("riepilogo_ec_clienti.html") : QStringLiteral("riepilogo_ec_fornitori.html"),
        o.singoleOperazioni);
  if (o.modo == 3)
    MostraTesto(cancellati == 0   ? QStringLiteral("Nessuna operazione cancellata")
                : cancellati == 1 ? QStringLiteral("Una sola operazione cancellata")
                                  : QString::number(cancellati) +
                                        QStringLiteral(" operazioni cancellate"));
  if (o.modo == 4) {
    MostraTesto(QStringLiteral("Creati ") + QString::number(elaborati) +
                QStringLiteral(" E/C in PDF"));
    platform::ApriConProgrammaAssociato(QUrl::fromLocalFile(RisolviCartellaRelativa(DirScambio)));
  }
  return elaborati;
}

bool ApriStampaEstrattiConto(int modo, RecArchivio* archivio) {
  if (archivio == nullptr) return false;
  if (!ControllaAccesso(ModuloAccessoEstrattoConto(archivio->TipoArc7), modo == 3, true))
    return false;
  do {
    if (!RicercaElementi(archivio, QStringLiteral("Estratto conto ") + NomeElementiArchivio(archivio),
                         false, false, false, false, false, false))
      return false;
    int scelti = 0;
    for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
      if (e->ValidoSel) ++scelti;
    {
      TFormStEstC finestra(archivio, modo, scelti > 1);
      platform::MostraModale(finestra);
    }
  } while (RicercaInSuccessioneOk);
  return false;
}

void AggiornaDatiECAnagrafica(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  if (!ControllaAccesso(ModuloAccessoEstrattoConto(archivio->TipoArc7), false, true)) return;
  const QString q = QStringLiteral("\"");
  if (!RicercaElementi(archivio, QStringLiteral("Aggiornare i ") + q + QStringLiteral("Dati E/C") + q +
                                     QStringLiteral(" di..."),
                       false, false, false, false, false, false))
    return;
  std::vector<ELEM*> scelti;
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
    if (e->ValidoSel) scelti.push_back(e);
  if (!Conferma(QStringLiteral("Confermi aggiornamento ") + q + QStringLiteral("Dati E/C") + q +
                QStringLiteral(" di ") + QString::number(scelti.size()) + u' ' +
                TitoloArchivio(archivio) + u'?'))
    return;
  CaricaIndiceEstrattoConto(archivio, false, false);
  QStringList nonLetti;
  for (ELEM* e : scelti) {
    bool esiste = true, incompleto = false;
    const bool letto = LeggiEstrattoConto(archivio, e, &esiste, &incompleto);
    // The figures are never rewritten from a statement that was not read whole.
    if ((letto && !incompleto) || (!letto && !esiste))
      AggiornaStatisticheEstrattoConto(archivio, e);
    else
      nonLetti << PrimoCampoElemento(archivio, e).trimmed();
    LiberaEstrattoConto();
  }
  if (!nonLetti.isEmpty())
    MostraErrore(QStringLiteral("Estratti Conto non leggibili per intero, dati non aggiornati: ") +
                 nonLetti.join(QStringLiteral(", ")));
}

bool HaCampoFatturatoMedio(const RecArchivio* archivio) {
  if (archivio == nullptr) return false;
  const bool fornitori = archivio->NOME_ARCH7 == QStringLiteral("FORNITOR");
  return NumCampoAttivo(archivio, fornitori ? 31 : 41) > 0;
}

bool CampiEstrattoContoPresenti(const RecArchivio* archivio) {
  return HaCampoFatturatoMedio(archivio);
}

}  // namespace qo
