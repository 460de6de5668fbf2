#include "retail/sale/sale_services.h"

#include "document_header/editing_state.h"
#include "document_lines/prices/total_adjustment_window.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/lire_euro.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/engine/document_print.h"
#include "printing/layout_services.h"
#include "printing/preview/page_preview.h"
#include "printing/text/text_preview_window.h"
#include "printing/text/text_print.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/file_helpers.h"
#include "registry/values/check_letters.h"
#include "registry/windows/categories.h"
#include "registry/windows/photo_panel.h"
#include "registry/windows/selection_list.h"
#include "retail/completion/sale_completion.h"
#include "retail/retail_sale.h"
#include "retail/sale/sale_entry.h"
#include "retail/sale/sale_print.h"
#include "retail/sale/sale_totals.h"
#include "retail/sale/sale_window.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/production/bill_of_materials_editor.h"
#include "warehouse/production/production_rows.h"
#include "warehouse/production/production_window.h"
#include "warehouse/wanted_total.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace qo {

using platform::CreaControllo;

namespace {

// The controls of the page "Stampa", of the group " Analisi Vendite " and the photo frame,
// made once by CreaPaginaStampaVendita and kept with the window.
struct ControlliServiziVendita {
  QRadioButton* Modulo[3] = {};      // RadioButton1..RadioButton3
  QLineEdit* FileModulo[3] = {};     // Edit7, Edit8, Edit9
  QPushButton* Sfoglia[3] = {};      // Button4, Button5, Button6
  QPushButton* Modifica[3] = {};     // BitBtn4, BitBtn1, BitBtn2
  QCheckBox* AggMag = nullptr;       // CheckBox_AggMag
  QCheckBox* DatiCliente = nullptr;  // CheckBox3
  QCheckBox* SuModulo = nullptr;     // CheckBox8
  QPushButton* Anteprima = nullptr;  // BitBtn8
  QPushButton* Stampa = nullptr;     // BitBtn3
  QPushButton* Pdf = nullptr;        // BitBtn_Pdf
  QPushButton* InLire = nullptr;     // SpeedButton1
  QPushButton* InEuro = nullptr;     // SpeedButton2
  QLabel* Converti = nullptr;        // Label69
  QGroupBox* Analisi = nullptr;      // " Analisi Vendite "
  QLabel* Categorie[4] = {};         // Label46..Label49
  QComboBox* Combo[4] = {};          // ComboBox1..ComboBox4
  QCheckBox* Foto = nullptr;         // CheckBox_Foto
  TFrameVsFt* Cornice = nullptr;     // the photo frame
  int ContatoreCategorieVisto = -1;
};

constexpr const char* PropServiziVendita = "qo_servizi_vendita";

ControlliServiziVendita* Servizi(const FinestraVendita& f) {
  return static_cast<ControlliServiziVendita*>(f.property(PropServiziVendita).value<void*>());
}

platform::Griglia& G(FinestraVendita& f) {
  return *f.Griglia();
}

QString Cella(FinestraVendita& f, int k, int r) {
  return G(f).Cella(f.Col(k), r);
}

// The category combos filled with the categories of their kinds that have a name.
void RiempiComboCategorie(ControlliServiziVendita& c) {
  for (int i = 0; i < 4; ++i) {
    const int tipo = TipiCategoriaColonneVendita[std::size_t(i)];
    c.Categorie[i]->setText(NomeTipoCategoria(tipo));
    QComboBox* combo = c.Combo[i];
    const QString corrente = combo->currentText();
    combo->clear();
    for (int n = 1; n <= 1000; ++n) {
      const QString voce = CategoriaConNumero(tipo, n, 1);
      if (voce.size() > QString::number(n).size()) combo->addItem(voce);
    }
    combo->setCurrentIndex(combo->findText(corrente));
  }
  c.ContatoreCategorieVisto = ContatoreCategorie;
}

// The window's amount-recalculation mode (0 none, 1 discount chain, 2 price, 3 single
// discount) put into the options of the page "Parametri".
void ImpostaModoRicalcolo(FinestraVendita& f, int modo) {
  f.CheckBox_ModImp->setChecked(modo != 0);
  if (modo == 2)
    f.RadioButton_ModImpPr->setChecked(true);
  else if (modo != 0)
    f.RadioButton_ModImpSc->setChecked(true);
  if (modo == 1 || modo == 3) f.CheckBox_ScPiu->setChecked(modo == 1);
}

// A click on a category label: the labels and combos set again when the category tables
// changed.
class ClickCategoriaVendita : public QObject {
 public:
  ClickCategoriaVendita(QObject* genitore, FinestraVendita& f) : QObject(genitore), f_(f) {}

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::MouseButtonRelease) AggiornaEtichetteCategorieVendita(f_);
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  FinestraVendita& f_;
};

// "Stampa": on the module with "St. su modulo" (false when the print dialog was cancelled or
// nothing was printed), else the text listing in its preview, from which it is printed.
bool StampaVenditaFatta(FinestraVendita& f) {
  const ControlliServiziVendita* c = Servizi(f);
  if (c != nullptr && c->SuModulo->isChecked()) return StampaVenditaModulo(f, false, false);
  StampaVenditaTesto(f);
  return true;
}

void MostraAzione(FinestraVendita& f, const char* nome, bool visibile) {
  for (QAction* a : f.findChildren<QAction*>(QLatin1String(nome))) a->setVisible(visibile);
}

}  // namespace

// --- The page "Stampa", the group " Analisi Vendite " and the photo frame.

void CreaPaginaStampaVendita(FinestraVendita& f) {
  auto* pc = new ControlliServiziVendita;
  ControlliServiziVendita& c = *pc;
  QObject::connect(&f, &QObject::destroyed, [pc] { delete pc; });
  f.setProperty(PropServiziVendita, QVariant::fromValue(static_cast<void*>(pc)));

  QWidget* p = f.TabSheet_Stampa;
  static constexpr const char* radio[3] = {"RadioButton1", "RadioButton2", "RadioButton3"};
  static constexpr const char* edit[3] = {"Edit7", "Edit8", "Edit9"};
  static constexpr const char* sfoglia[3] = {"Button4", "Button5", "Button6"};
  static constexpr const char* modifica[3] = {"BitBtn4", "BitBtn1", "BitBtn2"};
  auto* moduli = new QVBoxLayout;
  for (int i = 0; i < 3; ++i) {
    c.Modulo[i] = CreaControllo<QRadioButton>(p, radio[i], QStringLiteral("Modulo %1").arg(i + 1));
    c.FileModulo[i] = CreaControllo<QLineEdit>(p, edit[i]);
    c.Sfoglia[i] = CreaControllo<QPushButton>(p, sfoglia[i], QStringLiteral("Sfoglia ..."));
    c.Modifica[i] = CreaControllo<QPushButton>(p, modifica[i], QStringLiteral("Modifica"));
    moduli->addLayout(platform::LayoutRiga(
        {c.Modulo[i], c.FileModulo[i], c.Sfoglia[i], c.Modifica[i], platform::Elastico{}}));
    QObject::connect(c.Modulo[i], &QRadioButton::toggled, &f, [&f] { MostraSceltaModulo(f); });
    QObject::connect(c.Sfoglia[i], &QPushButton::clicked, &f, [e = c.FileModulo[i]] {
      QString scelto;
      if (ParametriModuloPrestampato(false, false, e->text(), scelto,
                                     QStringLiteral("Modulo di stampa")))
        e->setText(scelto);
    });
    QObject::connect(c.Modifica[i], &QPushButton::clicked, &f, [e = c.FileModulo[i]] {
      ApriEditorModulo(CambiaEstensione(e->text().trimmed(), QStringLiteral("Pdp")),
                       QStringLiteral("Pdp"), 0, false, TipoDocVenditaBanco, 0);
    });
  }
  c.Modulo[0]->setChecked(true);
  c.AggMag = CreaControllo<QCheckBox>(p, "CheckBox_AggMag",
                                      QStringLiteral("Aggiorna il Magazzino durante la stampa"));
  c.DatiCliente = CreaControllo<QCheckBox>(p, "CheckBox3", QStringLiteral("St. dati cliente"));
  c.SuModulo = CreaControllo<QCheckBox>(p, "CheckBox8", QStringLiteral("St. su modulo"));
  c.Anteprima = CreaControllo<QPushButton>(p, "BitBtn8", QStringLiteral("Anteprima"));
  c.Stampa = CreaControllo<QPushButton>(p, "BitBtn3", QStringLiteral("Stampa"));
  c.Pdf = CreaControllo<QPushButton>(p, "BitBtn_Pdf", QStringLiteral("-> PDF"));
  c.Converti = CreaControllo<QLabel>(p, "Label69", QStringLiteral("Converti"));
  c.InLire = CreaControllo<QPushButton>(p, "SpeedButton1", QStringLiteral("L."));
  c.InLire->setToolTip(QStringLiteral("Converte gli importi in Lire"));
  c.InEuro = CreaControllo<QPushButton>(p, "SpeedButton2", QStringLiteral("€"));
  c.InEuro->setToolTip(QStringLiteral("Converte gli importi in Euro"));
  // "Stampa", then the warehouse updated when asked for during the print.
  QObject::connect(c.Stampa, &QPushButton::clicked, &f, [&f, aggMag = c.AggMag] {
    if (StampaVenditaFatta(f) && aggMag->isChecked()) f.AggiornaClick(false);
  });
  QObject::connect(c.Anteprima, &QPushButton::clicked, &f, [&f] { AnteprimaVenditaModulo(f); });
  QObject::connect(c.Pdf, &QPushButton::clicked, &f, [&f] { PdfVendita(f); });
  QObject::connect(c.InLire, &QPushButton::clicked, &f, [&f] { ConvertiLireEuro(f, false); });
  QObject::connect(c.InEuro, &QPushButton::clicked, &f, [&f] { ConvertiLireEuro(f, true); });
  LayoutPaginaScorrevole(
      p, platform::LayoutColonna(
             {moduli,
              platform::LayoutRiga({c.AggMag, c.DatiCliente, c.SuModulo, platform::Elastico{}}),
              platform::LayoutRiga({c.Anteprima, c.Stampa, c.Pdf, platform::Elastico{}, c.Converti,
                                    c.InLire, c.InEuro})}));
  MostraSceltaModulo(f);

  // The page "Info": the group " Analisi Vendite " and the photo of the current row's article.
  QWidget* info = f.TabSheet_Info;
  c.Analisi = CreaControllo<QGroupBox>(info, "GroupBox_AnalisiVendite");
  c.Analisi->setTitle(QStringLiteral(" Analisi Vendite "));
  auto* ga = new QGridLayout(c.Analisi);
  static constexpr const char* etichette[4] = {"Label46", "Label47", "Label48", "Label49"};
  static constexpr const char* combo[4] = {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"};
  for (int i = 0; i < 4; ++i) {
    c.Categorie[i] = CreaControllo<QLabel>(c.Analisi, etichette[i]);
    c.Combo[i] = CreaControllo<QComboBox>(c.Analisi, combo[i]);
    c.Combo[i]->setMinimumWidth(160);
    ga->addWidget(c.Categorie[i], i, 0);
    ga->addWidget(c.Combo[i], i, 1);
    QObject::connect(c.Combo[i], &QComboBox::activated, &f,
                     [&f, i] { CategoriaArticoloVendita(f, i); });
    c.Categorie[i]->installEventFilter(new ClickCategoriaVendita(c.Categorie[i], f));
  }
  RiempiComboCategorie(c);
  const bool conFoto = ArchivioArticoli != nullptr && ArchivioArticoli->DAT.GestFotoOk;
  c.Foto = CreaControllo<QCheckBox>(info, "CheckBox_Foto", QStringLiteral("Foto"));
  c.Foto->setVisible(conFoto);
  c.Foto->setChecked(conFoto && VenditaFotoOk);
  c.Cornice = new TFrameVsFt(info, "FrameVsFt1");
  c.Cornice->setFixedWidth(220);
  c.Cornice->hide();
  // "Foto" and the frame's own box mirror each other.
  QObject::connect(c.Foto, &QCheckBox::toggled, &f, [&f, pc](bool acceso) {
    if (pc->Cornice->CheckBox_VisFoto->isChecked() != acceso)
      pc->Cornice->CheckBox_VisFoto->setChecked(acceso);
    MostraFotoVendita(f);
  });
  c.Cornice->CheckBox_VisFoto->setChecked(c.Foto->isChecked());
  QObject::connect(c.Cornice->CheckBox_VisFoto, &QCheckBox::toggled, &f, [pc](bool acceso) {
    if (pc->Foto->isChecked() != acceso) pc->Foto->setChecked(acceso);
  });
  // The group and the photo go beside the page's figures.
  if (QLayout* figure = info->layout()) {
    auto* riga = new QHBoxLayout;
    riga->addWidget(c.Analisi, 0, Qt::AlignTop);
    auto* colonnaFoto = new QVBoxLayout;
    colonnaFoto->addWidget(c.Foto);
    colonnaFoto->addWidget(c.Cornice);
    colonnaFoto->addStretch(1);
    riga->addLayout(colonnaFoto);
    riga->addStretch(1);
    if (auto* box = qobject_cast<QBoxLayout*>(figure))
      box->addLayout(riga);
    else if (auto* griglia = qobject_cast<QGridLayout*>(figure))
      griglia->addLayout(riga, griglia->rowCount(), 0, 1, -1);
  }
  for (int i = 0; i < 5; ++i)
    if (auto* l = f.findChild<QLabel*>(QStringLiteral("Label_Listino%1").arg(i + 1)))
      l->setToolTip(QStringLiteral("Doppio clic se si vuole utilizzare questo prezzo"));
}

void MostraSceltaModulo(FinestraVendita& f) {
  ControlliServiziVendita* c = Servizi(f);
  if (c == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    const bool scelto = c->Modulo[i]->isChecked();
    c->FileModulo[i]->setVisible(scelto);
    c->Sfoglia[i]->setVisible(scelto);
    c->Modifica[i]->setVisible(scelto);
  }
}

QString NomeModuloVendita(const FinestraVendita& f) {
  const ControlliServiziVendita* c = Servizi(f);
  if (c == nullptr) return QString();
  QLineEdit* e = c->FileModulo[0];
  if (c->Modulo[1]->isChecked()) e = c->FileModulo[1];
  if (c->Modulo[2]->isChecked()) e = c->FileModulo[2];
  return CambiaEstensione(e->text().trimmed(), QStringLiteral("Pdp"));
}

// --- Printing.

void StampaVendita(FinestraVendita& f) {
  StampaVenditaFatta(f);
}

void StampaVenditaTesto(FinestraVendita& f) {
  G(f).ConcludiModifica();
  // Every column but "Copia" and the marker until the person chooses them with "Parametri".
  if (!ColonneVendita.contains(QLatin1Char('S')))
    ColonneVendita = QString(ColVenditaCopia, QLatin1Char('S'));
  bool chiusa = false;
  do {
    {
      platform::CursoreAttesaGuardia attesa;
      CompilaTestoVendita(f, ColonneVendita);
    }
    chiusa =
        MostraAnteprimaDati(GrigliaAnteprima(), 0, G(f).columnCount() - 2, ColonneVendita, false);
  } while (!chiusa);
}

bool StampaVenditaModulo(FinestraVendita& f, bool senzaDialogo, bool inPdf) {
  G(f).ConcludiModifica();
  QPrinter stampante(QPrinter::HighResolution);
  if (!senzaDialogo && !inPdf) {
    QPrintDialog dialogo(&stampante, &f);
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    if (platform::MostraModale(dialogo) != QDialog::Accepted) return false;
  }
  const Documento doc = DocumentoStampaVendita(f);
  CopieStampa = ParametriEditor.CopieStampa;
  return StampaConModulo(doc, PercorsoModuloVendita(f), false, inPdf, 1, false, true,
                         inPdf ? nullptr : &stampante);
}

void AnteprimaVenditaModulo(FinestraVendita& f) {
  G(f).ConcludiModifica();
  RichiestaModificaModulo = false;
  const Documento doc = DocumentoStampaVendita(f);
  const int anno = doc.Testata.REC.DAA % 100;
  NomeImmagineAnteprima = QStringLiteral("Buono ") + doc.Testata.REC.ALFN_FATT2 + QLatin1Char('-') +
                          QStringLiteral("%1").arg(anno, 2, 10, QLatin1Char('0'));
  if (AnteprimaDocumento(doc, PercorsoModuloVendita(f), 1, true) && RichiestaModificaModulo)
    ApriEditorModulo(NomeModuloVendita(f), QStringLiteral("Pdp"), 0, false, doc.Tipo,
                     doc.Bollettario);
}

void PdfVendita(FinestraVendita& f) {
  Vendita v;
  f.LeggiVendita(v, false);
  const QString nome = ChiediNomePdf(QStringLiteral("N. ") + TestoNumeroVendita(v.stato) +
                                     QLatin1Char(' ') + f.ComboBox_Rif->currentText());
  if (nome.isEmpty()) return;
  NomeFilePdfStampa = nome;
  if (!StampaVenditaModulo(f, true, true)) return;
  UltimoFileCreato = nome;
  MostraFileCreato();
}

// --- Whole-sale services.

void ConvertiLireEuro(FinestraVendita& f, bool aEuro) {
  G(f).ConcludiModifica();
  f.Stato().ContoEuroLire += aEuro ? 1 : -1;
  bool errore = false;
  const int usate = ContaRigheUsate(f);
  for (int r = 1; r <= usate; ++r) {
    const QString testo = Cella(f, KvPrezzo, r);
    if (testo.trimmed().isEmpty()) continue;
    const double prezzo = ConvertiRealeFlag(testo, CodFormatoPrezzi, errore);
    const double nuovo = aEuro ? EuroDaLire(prezzo) : LireDaEuro(prezzo);
    G(f).ImpostaCella(f.Col(KvPrezzo), r, FormattaNumero(CodFormatoImporti, true, nuovo));
    RicalcolaRiga(f, r);
  }
  f.AggiornaTotali();
  SegnalaDatiErrati(errore, QString());
}

bool RigaAssegnabileVendita(FinestraVendita& f, int r) {
  if (r < 1 || r >= G(f).rowCount()) return false;
  if (Cella(f, KvQuantita, r).trimmed().isEmpty()) return false;
  const QString sconto = Cella(f, KvSconto, r);
  if (sconto.trimmed().isEmpty()) return true;
  return (1.0 - FattoreScontoTesto(sconto)) * 100.0 < 100.0;
}

void AssegnaTotale(FinestraVendita& f) {
  G(f).ConcludiModifica();
  const int n = ContaRigheUsate(f);
  if (n < 1) return;
  f.AggiornaTotali();
  double obiettivo = f.Stato().TotaleVendita;
  const int attuale = std::clamp(f.RigaCorrente(), 1, n);
  bool soloRiga = false;
  bool prezzo = true;
  bool scontoPiu = false;
  if (!AdeguaTotaleDocumento(QStringLiteral("Assegna Totale"), QStringLiteral("Importo Totale"),
                             obiettivo, soloRiga, prezzo, scontoPiu,
                             RigaAssegnabileVendita(f, attuale), n > 1, false))
    return;
  AssegnaTotaleVendita(f, obiettivo, soloRiga, prezzo, scontoPiu, [](int massimo) {
    return 1 + QRandomGenerator::global()->bounded(massimo);
  });
}

double AssegnaTotaleVendita(FinestraVendita& f, double obiettivo, bool soloRiga, bool prezzo,
                            bool scontoPiu, const std::function<int(int)>& casuale) {
  const int n = ContaRigheUsate(f);
  f.AggiornaTotali();
  if (n < 1 || !DiversoDaZero(obiettivo - f.Stato().TotaleVendita))
    return obiettivo - f.Stato().TotaleVendita;
  const int modoPrima = f.ModoRicalcoloImporto();
  ImpostaModoRicalcolo(f, prezzo ? 2 : (scontoPiu ? 1 : 3));
  SegnaDettaglioModificato(true);
  bool errore = false;
  OperazioniTotaleRighe op;
  op.righe = n;
  // A row whose numbers cannot be read takes no part: it would be reported at every correction;
  // it is reported once at the end.
  op.assegnabile = [&f, &errore](int r) {
    if (!RigaAssegnabileVendita(f, r)) return false;
    bool illeggibile = false;
    ConvertiRealeFlag(Cella(f, KvQuantita, r), CodFormatoQuantita, illeggibile);
    ConvertiRealeFlag(Cella(f, KvPrezzo, r), CodFormatoPrezzi, illeggibile);
    ConvertiRealeFlag(Cella(f, KvImporto, r), CodFormatoImportiRiga(), illeggibile);
    errore = errore || illeggibile;
    return !illeggibile;
  };
  // The row with the highest price absorbs the rest.
  op.riferimento = [&f, &errore](int r) {
    return ConvertiRealeFlag(Cella(f, KvPrezzo, r), CodFormatoPrezzi, errore);
  };
  op.importo = [&f, &errore](int r) {
    return ConvertiRealeFlag(Cella(f, KvImporto, r), CodFormatoImportiRiga(), errore);
  };
  op.aggiungiImporto = [&f, &errore](int r, double delta) {
    const double a = ConvertiRealeFlag(Cella(f, KvImporto, r), CodFormatoImportiRiga(), errore);
    G(f).ImpostaCella(f.Col(KvImporto), r,
                      FormattaNumero(CodFormatoImportiRiga(), true, a + delta));
    ImportoModificato(f, r);
  };
  op.totale = [&f] {
    f.AggiornaTotali();
    return f.Stato().TotaleVendita;
  };
  op.diverso = [](double d) { return DiversoDaZero(d); };
  op.casuale = casuale;
  const int attuale = std::clamp(f.RigaCorrente(), 1, n);
  const double resto = PortaRigheAlTotale(op, obiettivo, attuale, soloRiga);
  ImpostaModoRicalcolo(f, modoPrima);
  AggiornaInfoRiga(f);
  SegnalaDatiErrati(errore, QString());
  return resto;
}

QStringList RigheFileProduzioneVendita(FinestraVendita& f) {
  QStringList linee;
  const int usate = ContaRigheUsate(f);
  const QString riferimento = QString::number(f.SpinEdit1->value()) + QLatin1Char('/') +
                              AnnoInTesto(f.DateTimePicker1->date().year());
  for (int r = 1; r <= usate; ++r) {
    QStringList articolo = {Cella(f, KvCodice, r), Cella(f, KvDescrizione, r),
                            Cella(f, KvQuantita, r), Cella(f, KvUm, r), riferimento};
    for (int k = KvAggiuntiva1; k <= KvAggiuntiva12; ++k) articolo << Cella(f, k, r);
    for (int k = KvCategoria1; k <= KvCategoria4; ++k) articolo << Cella(f, k, r);
    while (articolo.size() < RigheFileProduzionePerArticolo) articolo << QString();
    linee << articolo;
  }
  return linee;
}

void LanciaProduzioneVendita(FinestraVendita& f, bool automatico) {
  // Only while its command is shown and enabled (production on).
  for (QAction* a :
       f.findChildren<QAction*>(QLatin1String(automatico ? "LanciodellaProd1" : "Produzione1")))
    if (!a->isVisible() || !a->isEnabled()) return;
  G(f).ConcludiModifica();
  // A file that cannot be written (a full disk) ends the command, saying why: the production
  // run would otherwise read an old or partial list.
  bool scritto = false;
  QString errore;
  {
    platform::CursoreAttesaGuardia attesa;
    scritto =
        platform::SalvaRigheTesto(PercorsoFileProduzione(), RigheFileProduzioneVendita(f), &errore);
  }
  if (!scritto) {
    MostraErrore(errore);
    return;
  }
  Vendita v;
  f.LeggiVendita(v, false);
  ApriProduzione(ArchivioArticoli, true, automatico, TipoDocVenditaBanco, QString(), QString(),
                 QStringLiteral("Vendita n.") + TestoNumeroVendita(v.stato) + QLatin1Char(' ') +
                     f.ComboBox_Rif->currentText());
  AggiornaInfoRiga(f);
}

// --- Stored options.

void ApplicaParametriVendita(FinestraVendita& f) {
  const bool vendita = f.Stato().ModoVendita == 1;
  f.ComboBox_Pag->setCurrentIndex(
      std::clamp(ParametriEditor.TipoPagamentoPredefinito, 0, f.ComboBox_Pag->count() - 1));
  MostraAzione(f, "Analisi_utl", f.Finestra().CostoVisibile);
  ControlliServiziVendita* c = Servizi(f);
  if (c != nullptr) {
    for (QWidget* w : {static_cast<QWidget*>(c->InLire), static_cast<QWidget*>(c->InEuro),
                       static_cast<QWidget*>(c->Converti)})
      w->setVisible(ComandiConversioneMonetaOk);
  }
  const bool produzione = ProduzioneAttiva();
  MostraAzione(f, "Produzione1", produzione);
  MostraAzione(f, "LanciodellaProd1", produzione);
  MostraAzione(f, "GraficoEsplosioneDB1", produzione);

  f.CheckBox_Ore->setChecked(VenditaOrarioOk);
  f.CheckBox_RicCod->setChecked(RigheRicercaCodiceParzialeOk);
  f.CheckBox7->setChecked(vendita && !f.CheckBox7->isHidden() && VenditaAggiornaContiOk);
  f.CheckBox_AggQta->setChecked(RigheAggiornaQtaScOk);
  f.CheckBox_RicDes->setChecked(RigheRicercaDescrParzialeOk);
  f.CheckBox_InsNvo->setChecked(VenditaInsNuovoArticoloOk);
  f.CheckBox_RicQm0->setChecked(RigheSoloQtaPositivaOk);
  f.CheckBox_Rip->setChecked(VenditaRiportaCodiceOk);
  f.CheckBox_RipArt->setChecked(VenditaRiportaArticoloOk);
  f.CheckBox_RipBar->setChecked(VenditaRiportaBarreOk);
  f.CheckBox_RipFor->setChecked(VenditaRiportaFornitoreOk);
  // With a code to carry into a new article but no field chosen for it: article and supplier
  // code.
  if (f.CheckBox_InsNvo->isChecked() && f.CheckBox_Rip->isChecked() &&
      !f.CheckBox_RipArt->isChecked() && !f.CheckBox_RipBar->isChecked() &&
      !f.CheckBox_RipFor->isChecked()) {
    f.CheckBox_RipArt->setChecked(true);
    f.CheckBox_RipFor->setChecked(true);
  }
  if (c != nullptr) {
    c->AggMag->setChecked(VenditaAggiornaMagStampaOk);
    c->DatiCliente->setChecked(vendita && VenditaStampaDatiClienteOk);
    c->SuModulo->setChecked(VenditaStampaModuloOk);
    c->Modulo[std::clamp(VenditaModuloScelto, 0, 2)]->setChecked(true);
    c->FileModulo[0]->setText(VenditaModulo1);
    c->FileModulo[1]->setText(VenditaModulo2);
    c->FileModulo[2]->setText(VenditaModulo3);
    MostraSceltaModulo(f);
  }
  if (!vendita) {
    f.CheckBox_Pr->setChecked(ScaricoPrezzoOk);
    f.CheckBox_Cs->setChecked(ScaricoCostoOk);
    f.CheckBox_Pr_Cs->setChecked(ScaricoPrezzoCostoOk);
    f.Edit_Pr->setText(ScaricoPrezzo);
    f.Edit_Cs->setText(ScaricoCosto);
  }
  const bool distinta = produzione && DistintaBaseDocumentiOk;
  MostraAzione(f, "DistintaBase2", distinta);
  MostraAzione(f, "analisiPNota1", true);
  // The "Emetti" commands named after the document types; not when the line editor opened
  // the window.
  static constexpr const char* emetti[4] = {"EmettiPreventivo1", "EmettiOrdine1", "EmettiDdT1",
                                            "EmettiFattura1"};
  static constexpr int tipi[4] = {TipoDocPreventivo, TipoDocOrdineCliente, TipoDocDdt,
                                  TipoDocFattura};
  for (int i = 0; i < 4; ++i)
    for (QAction* a : f.findChildren<QAction*>(QLatin1String(emetti[i]))) {
      a->setText(QStringLiteral("Emetti ") + NomeTipoDocSottotipo(tipi[i], -1));
      a->setVisible(!f.Stato().UsaAppVendDett);
    }
  if (auto* gruppo = f.findChild<QGroupBox*>(QStringLiteral("GroupBox_Emetti")))
    gruppo->setVisible(!f.Stato().UsaAppVendDett);
  for (QAction* a : f.findChildren<QAction*>(QStringLiteral("analisiPNota1")))
    a->setProperty("ImageIndex", PrioritaMovimentiQtaOk ? 38 : 7);
  f.Stato().OraVenditaOffLine = 0;
  AggiornaComandiVendita(f);
}

void SalvaParametriVendita(FinestraVendita& f) {
  const bool vendita = f.Stato().ModoVendita == 1;
  const int tipo = vendita ? TipoEditorVendita : TipoEditorScaricoMerce;
  CaricaParametriEditor(tipo);
  if (!TouchScreenOk) VenditaPagina = PaginaAttivaVendita(f);
  VenditaOrarioOk = f.CheckBox_Ore->isChecked();
  RigheRicercaCodiceParzialeOk = f.CheckBox_RicCod->isChecked();
  if (vendita && !f.CheckBox7->isHidden()) VenditaAggiornaContiOk = f.CheckBox7->isChecked();
  RigheAggiornaQtaScOk = f.CheckBox_AggQta->isChecked();
  RigheRicercaDescrParzialeOk = f.CheckBox_RicDes->isChecked();
  VenditaInsNuovoArticoloOk = f.CheckBox_InsNvo->isChecked();
  RigheSoloQtaPositivaOk = f.CheckBox_RicQm0->isChecked();
  DataVenditaTenuta = f.DateTimePicker1->date();
  VenditaRiportaCodiceOk = f.CheckBox_Rip->isChecked();
  VenditaRiportaArticoloOk = f.CheckBox_RipArt->isChecked();
  VenditaRiportaBarreOk = f.CheckBox_RipBar->isChecked();
  VenditaRiportaFornitoreOk = f.CheckBox_RipFor->isChecked();
  if (const ControlliServiziVendita* c = Servizi(f)) {
    VenditaAggiornaMagStampaOk = c->AggMag->isChecked();
    if (vendita) VenditaStampaDatiClienteOk = c->DatiCliente->isChecked();
    VenditaStampaModuloOk = c->SuModulo->isChecked();
    VenditaModuloScelto = c->Modulo[2]->isChecked() ? 2 : (c->Modulo[1]->isChecked() ? 1 : 0);
    VenditaModulo1 = c->FileModulo[0]->text();
    VenditaModulo2 = c->FileModulo[1]->text();
    VenditaModulo3 = c->FileModulo[2]->text();
    VenditaFotoOk = c->Foto->isChecked();
  }
  SalvaParametriEditor(tipo);
  if (!vendita && !f.GroupBox_PrCs->isHidden()) {
    ScaricoPrezzoOk = f.CheckBox_Pr->isChecked();
    ScaricoCostoOk = f.CheckBox_Cs->isChecked();
    ScaricoPrezzoCostoOk = f.CheckBox_Pr_Cs->isChecked();
    ScaricoPrezzo = f.Edit_Pr->text();
    ScaricoCosto = f.Edit_Cs->text();
  }
}

void AggiornaComandiVendita(FinestraVendita& f) {
  MostraAzione(f, "ScaricaVenditefatteinoffline1", ModoOffLine == 2);
  MostraAzione(f, "Salvavenditainoffline1", ModoOffLine == 1);
  MostraAzione(f, "Leggidavenditeinoffline1", ModoOffLine == 1 || ModoOffLine == 2);
  MostraAzione(f, "SalvanelloStorico1", ParametriEditor.StoricoVenditeOk);
  MostraAzione(f, "LeggidalloStorico1", ParametriEditor.StoricoVenditeOk);
  const TestiComandiAggiornamento t = TestiAggiornamentoVendita(f.Stato().ModoVendita, ModoOffLine,
                                                                ParametriEditor.StoricoVenditeOk);
  f.ToolButton15->setProperty("ImageIndex", t.iconaContinua);
  f.ToolButton17->setProperty("ImageIndex", t.iconaEsci);
  f.ToolButton15->setToolTip(t.suggerimentoContinua);
  f.ToolButton17->setToolTip(t.suggerimentoEsci);
  for (QAction* a : f.findChildren<QAction*>(QStringLiteral("AggiornaMagazzino1"))) {
    a->setProperty("ImageIndex", t.iconaContinua);
    a->setToolTip(t.suggerimentoContinua);
  }
  for (QAction* a : f.findChildren<QAction*>(QStringLiteral("AggiornaedEsci1"))) {
    a->setProperty("ImageIndex", t.iconaEsci);
    a->setToolTip(t.suggerimentoEsci);
  }
}

TestiComandiAggiornamento TestiAggiornamentoVendita(int modoVendita, int modoOffLine,
                                                    bool storico) {
  TestiComandiAggiornamento t;
  if (modoVendita == 1 && (modoOffLine == 1 || storico)) {
    QString extra;
    if (modoOffLine == 1) extra += QStringLiteral(", salva in off-line");
    if (storico) extra += QStringLiteral(", salva nello storico");
    t.iconaContinua = 40;
    t.iconaEsci = 41;
    t.suggerimentoContinua =
        QStringLiteral("Aggiorna il magazzino") + extra + QStringLiteral(" e continua la vendita");
    t.suggerimentoEsci =
        QStringLiteral("Aggiorna il magazzino") + extra + QStringLiteral(" ed esce");
  } else {
    t.iconaContinua = 9;
    t.iconaEsci = 11;
    t.suggerimentoContinua = QStringLiteral("Aggiorna il magazzino e continua la vendita");
    t.suggerimentoEsci = QStringLiteral("Aggiorna il magazzino ed esce");
  }
  return t;
}

int PaginaAttivaVendita(const FinestraVendita& f) {
  const QWidget* p = f.PageControl1->currentWidget();
  const QWidget* pagine[9] = {f.TabSheet_Totali,     f.TabSheet_Info,      f.TabSheet_Dati,
                              f.TabSheet_Stampa,     f.TabSheet_PrimaNota, f.TabSheet_Touch,
                              f.TabSheet_Tastierino, f.TabSheet_Parametri, f.TabSheet_Tastiera};
  for (int i = 0; i < 9; ++i)
    if (p != nullptr && p == pagine[i]) return i + 1;
  return 1;
}

bool PaginaTouchAttiva(const FinestraVendita& f) {
  const int p = PaginaAttivaVendita(f);
  return p == 6 || p == 7 || p == 9;
}

// --- Small handlers.

void UsaPrezzoListinoVendita(FinestraVendita& f, int listino) {
  const auto* l = f.findChild<QLabel*>(QStringLiteral("Label_Listino%1").arg(listino));
  const int r = f.RigaCorrente();
  if (l == nullptr || r < 1 || l->text().trimmed().isEmpty() ||
      Cella(f, KvDescrizione, r).trimmed().isEmpty())
    return;
  G(f).ImpostaCella(f.Col(KvPrezzo), r, l->text().trimmed());
  RicalcolaRiga(f, r);
  AggiornaInfoRiga(f);
}

void CategoriaArticoloVendita(FinestraVendita& f, int indice) {
  ControlliServiziVendita* c = Servizi(f);
  if (c == nullptr || indice < 0 || indice > 3) return;
  const int tipo = TipiCategoriaColonneVendita[std::size_t(indice)];
  QComboBox* combo = c->Combo[indice];
  const int n = NumeroIniziale(combo->currentText());
  if (n < 1 || NomeCategoria(tipo, n, 2).trimmed().isEmpty()) return;
  combo->setCurrentIndex(combo->findText(CategoriaConNumero(tipo, n, 1)));
  const int r = f.RigaCorrente();
  if (r >= 1) G(f).ImpostaCella(f.Col(KvCategoria1 + indice), r, CategoriaNumNome(tipo, n));
}

void AggiornaEtichetteCategorieVendita(FinestraVendita& f) {
  ControlliServiziVendita* c = Servizi(f);
  if (c == nullptr || c->ContatoreCategorieVisto == ContatoreCategorie) return;
  RiempiComboCategorie(*c);
  f.ImpostaTitoliColonne();
  AggiornaInfoRiga(f);
}

void CatalogoFotoVendita(FinestraVendita& f) {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return;
  ImpostaSelezioneTutti(a->PE, false);
  ELEM* primo = nullptr;
  const int usate = ContaRigheUsate(f);
  for (int r = 1; r <= usate; ++r) {
    const QString codice = Cella(f, KvCodice, r).trimmed();
    ELEM* e = codice.isEmpty() ? nullptr : CercaArticoloCodice(codice, 1);
    if (e == nullptr) continue;
    e->ValidoSel = true;
    e->ValidoGrd = true;
    if (primo == nullptr) primo = e;
  }
  if (primo == nullptr) return;
  a->PElemtr = primo;
  SelezioneMultiplaElenco(a, false);
}

void MostraFotoVendita(FinestraVendita& f) {
  ControlliServiziVendita* c = Servizi(f);
  if (c == nullptr) return;
  const bool foto = c->Foto->isChecked() && !c->Foto->isHidden();
  c->Cornice->setVisible(foto);
  if (!foto) return;
  const ELEM* a = f.Finestra().ArticoloTrovato ? f.Finestra().ElementoArticolo : nullptr;
  if (a != nullptr)
    c->Cornice->LeggiFoto(ArchivioArticoli, a, true, false);
  else
    c->Cornice->Svuota();
}

void DistintaBaseVendita(FinestraVendita& f) {
  const int r = f.RigaCorrente();
  if (r < 1 || ArchivioArticoli == nullptr) return;
  ELEM* articolo = CercaArticoloCodice(Cella(f, KvCodice, r).trimmed(), 1);
  if (articolo == nullptr) return;
  int secondo = 0;
  std::int32_t riferimento = DecodificaCoppiaNumeri(G(f).Cella(ColVenditaCoppia, r), secondo);
  if (riferimento < 1) riferimento = 99999999;
  RiportoDistintaBase = RiportoDistinta{};
  if (!ApriDistintaRiga(ArchivioArticoli, articolo, riferimento, TipoDocVenditaBanco)) return;
  const bool valido = riferimento >= 1 && riferimento <= 99999998;
  G(f).ImpostaCella(ColVenditaCoppia, r, CodificaCoppiaNumeri(valido ? riferimento : 0, secondo));
  const RiportoDistinta& riporto = RiportoDistintaBase;
  if (riporto.costo) G(f).ImpostaCella(f.Col(KvCosto), r, TestoCostoRiga(f, riporto.testoCosto));
  if (riporto.prezzo) {
    bool errore = false;
    const double costo = ConvertiRealeFlag(riporto.testoCosto, CodFormatoCosti, errore);
    const double ricarico = ValoreCampoArticolo(articolo, 15);
    G(f).ImpostaCella(f.Col(KvPrezzo), r,
                      FormattaNumero(CodFormatoPrezzi, true, costo * (1.0 + ricarico / 100.0)));
    SegnalaDatiErrati(errore, QString());
  }
  RicalcolaRiga(f, r);
  AggiornaInfoRiga(f);
}

}  // namespace qo
