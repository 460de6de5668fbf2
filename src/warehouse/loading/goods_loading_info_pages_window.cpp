// The pages "Totali" and "Info" of the goods loading window, made inside the window's two page
// widgets the first time they are refreshed, and filled for the current row.

#include "warehouse/loading/goods_loading_info_pages.h"

#include "documents/store/document_articles.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/notes/record_notes.h"
#include "registry/windows/categories.h"
#include "registry/windows/photo_panel.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/journal_search/journal_search.h"
#include "warehouse/loading/goods_loading_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace qo {

using platform::CreaControllo;

namespace {

using namespace colcarico;

// Runs an action on a double click of the object it watches (the prices of the page "Info").
class DoppioClickCarico : public QObject {
 public:
  DoppioClickCarico(QObject* genitore, std::function<void()> azione)
      : QObject(genitore), azione_(std::move(azione)) {}

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::MouseButtonDblClick) {
      azione_();
      return true;
    }
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  std::function<void()> azione_;
};

// The labels of the two pages, found by their object names.
struct PagineCarico {
  // "Totali".
  QLabel *Imponibile, *Iva, *EtichettaEsente, *Esente, *EtichettaSconto, *Sconto, *Totale;
  QLabel *EtichettaListino, *PrezzoListino, *EtichettaScontato, *PrezzoScontato;
  QLabel *Giacenza, *Campo42, *Info45Totali;
  QLabel* Analisi[4];
  QComboBox* Combo[4];
  QCheckBox* Foto;
  TFrameVsFt* Cornice;
  // "Info".
  QLabel* Prezzi[5];
  QLabel *ScortaMinima, *Ricarico, *GiacenzaInfo, *Fornitori, *Costi[3], *DateCosti[3];
  QLabel *CostoMedio, *PrezzoMedio, *ScontoConsigliato, *ScontoEffettivo, *Somma;
  QLabel *EtichettaCuIva, *CuIva, *PrezziIva, *CostiIva;
  QLabel *EtichettaCostoIva, *CostoIva, *EtichettaImportoIva, *ImportoIva;
  QLabel *NomeListino, *Info45;
};

QLabel* Etichetta(QWidget* p, const char* nome, const QString& testo = QString()) {
  return CreaControllo<QLabel>(p, nome, testo);
}

// The pages made once; the object names make them found again.
PagineCarico& Pagine(FinestraCarico& f) {
  static constexpr const char* proprieta = "qo_pagine_carico";
  if (auto* esistenti = f.property(proprieta).value<void*>())
    return *static_cast<PagineCarico*>(esistenti);
  auto* pg = new PagineCarico;
  PagineCarico& p = *pg;
  QObject::connect(&f, &QObject::destroyed, [pg] { delete pg; });
  f.setProperty(proprieta, QVariant::fromValue(static_cast<void*>(pg)));

  QWidget* t = f.PaginaTotali();
  auto* gt = new QGridLayout(t);
  int riga = 0;
  auto coppia = [&](QGridLayout* g, QLabel* a, QLabel* b) {
    g->addWidget(a, riga, 0);
    g->addWidget(b, riga, 1);
    ++riga;
  };
  coppia(gt, Etichetta(t, "Label_CapImponibile", QStringLiteral("Imponibile")),
         p.Imponibile = Etichetta(t, "Label_TotImponibile"));
  coppia(gt, Etichetta(t, "Label_CapIva", QStringLiteral("IVA")),
         p.Iva = Etichetta(t, "Label_TotIva"));
  coppia(gt, p.EtichettaEsente = Etichetta(t, "Label_CapEsente", QStringLiteral("Esente")),
         p.Esente = Etichetta(t, "Label_TotEsente"));
  coppia(gt, p.EtichettaSconto = Etichetta(t, "Label_CapSconto", QStringLiteral("Sconto")),
         p.Sconto = Etichetta(t, "Label_TotSconto"));
  coppia(gt, Etichetta(t, "Label_CapTotale", QStringLiteral("Totale")),
         p.Totale = Etichetta(t, "Label_TotTotale"));
  coppia(gt, p.EtichettaListino = Etichetta(t, "Label_Listino", QStringLiteral("Prezzo Listino")),
         p.PrezzoListino = Etichetta(t, "Label_PrezzoListino"));
  coppia(gt,
         p.EtichettaScontato = Etichetta(t, "Label_Scontato", QStringLiteral("  \"    scontato")),
         p.PrezzoScontato = Etichetta(t, "Label_PrezzoScontato"));
  coppia(gt, Etichetta(t, "Label_CapGiacenza", QStringLiteral("Qtà in Mag.")),
         p.Giacenza = Etichetta(t, "Label15"));
  gt->addWidget(p.Campo42 = Etichetta(t, "Label_Campo42"), riga++, 0, 1, 2);
  gt->addWidget(p.Info45Totali = Etichetta(t, "Label_Info45Totali"), riga++, 0, 1, 2);
  auto* gruppo = CreaControllo<QGroupBox>(t, "GroupBox_AnalisiVendite");
  gruppo->setTitle(QStringLiteral(" Analisi Vendite "));
  gruppo->setFixedWidth(254);
  auto* ga = new QGridLayout(gruppo);
  static constexpr const char* nomiEtichette[4] = {"Label46", "Label47", "Label48", "Label49"};
  static constexpr const char* nomiCombo[4] = {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"};
  for (int i = 0; i < 4; ++i) {
    const int tipo = TipiCategoriaColonne[static_cast<std::size_t>(i)];
    p.Analisi[i] = Etichetta(gruppo, nomiEtichette[i], NomeTipoCategoria(tipo));
    p.Combo[i] = CreaControllo<QComboBox>(gruppo, nomiCombo[i]);
    for (int n = 1; n <= 1000; ++n) {
      const QString voce = CategoriaConNumero(tipo, n, 1);
      if (voce.size() > QString::number(n).size()) p.Combo[i]->addItem(voce);
    }
    ga->addWidget(p.Analisi[i], i, 0);
    ga->addWidget(p.Combo[i], i, 1);
    // A category chosen goes into the current row's category cell, when it has a name.
    QObject::connect(p.Combo[i], &QComboBox::activated, &f, [&f, i, tipo, c = p.Combo[i]] {
      const int r = f.RigaCorrente();
      const int n = NumeroIniziale(c->currentText());
      if (r < 1 || NomeCategoria(tipo, n, 2).trimmed().isEmpty()) return;
      f.Griglia()->ImpostaCella(f.Col(PrimaCategoria + i), r, CategoriaNumNome(tipo, n));
    });
  }
  gt->addWidget(gruppo, 0, 2, riga, 1);
  // The photo of the current row's article, with "Foto" and the frame's own box kept alike.
  const bool conFoto = ArchivioArticoli != nullptr && ArchivioArticoli->DAT.GestFotoOk;
  p.Foto = CreaControllo<QCheckBox>(t, "CheckBox_Foto", QStringLiteral("Foto"));
  p.Foto->setVisible(conFoto);
  p.Foto->setChecked(conFoto);
  p.Cornice = new TFrameVsFt(t, "FrameVsFt1");
  p.Cornice->setFixedWidth(254);
  p.Cornice->CheckBox_VisFoto->setChecked(conFoto);
  p.Cornice->hide();
  gt->addWidget(p.Foto, riga, 2);
  gt->addWidget(p.Cornice, 0, 3, riga + 1, 1);
  QObject::connect(p.Foto, &QCheckBox::toggled, &f, [&f, c = p.Cornice](bool acceso) {
    if (c->CheckBox_VisFoto->isChecked() != acceso) c->CheckBox_VisFoto->setChecked(acceso);
    f.AggiornaPannelli();
  });
  QObject::connect(p.Cornice->CheckBox_VisFoto, &QCheckBox::toggled, &f,
                   [foto = p.Foto](bool acceso) {
                     if (foto->isChecked() != acceso) foto->setChecked(acceso);
                   });
  gt->setColumnStretch(4, 1);

  QWidget* in = f.PaginaInfo();
  auto* gi = new QGridLayout(in);
  riga = 0;
  static constexpr const char* nomiPrezzi[5] = {"Label21", "Label22", "Label23", "Label24",
                                                "Label25"};
  for (int i = 0; i < 5; ++i) {
    QLabel* prezzo = Etichetta(in, nomiPrezzi[i]);
    p.Prezzi[i] = prezzo;
    prezzo->setToolTip(QStringLiteral("Doppio click per usare il prezzo come costo"));
    prezzo->installEventFilter(
        new DoppioClickCarico(prezzo, [&f, prezzo] { UsaPrezzoInfo(f, prezzo->text()); }));
    gi->addWidget(Etichetta(in, "", LeggiNomeCampoNum(ArchivioArticoli, 6 + i).trimmed()), i, 0);
    gi->addWidget(prezzo, i, 1);
  }
  riga = 5;
  auto coppiaInfo = [&](const char* nome, const QString& testo, QLabel*& valore,
                        const char* nomeValore) {
    gi->addWidget(Etichetta(in, nome, testo), riga, 0);
    gi->addWidget(valore = Etichetta(in, nomeValore), riga, 1);
    ++riga;
  };
  coppiaInfo("Label_CapScontoCons", QStringLiteral("Sconto consigliato"), p.ScontoConsigliato,
             "Label_ScontoCons");
  coppiaInfo("Label_CapScontoEff", QStringLiteral("Sconto effettivo"), p.ScontoEffettivo,
             "Label_ScontoEff");
  coppiaInfo("Label_CapPrezzoMedio", QStringLiteral("Prezzo medio"), p.PrezzoMedio,
             "Label_PrezzoMedio");
  coppiaInfo("Label_CapScorta", QStringLiteral("Scorta minima"), p.ScortaMinima, "Label_Scorta");
  coppiaInfo("Label_CapRicarico", QStringLiteral("Ricarico articolo"), p.Ricarico,
             "Label_Ricarico");
  coppiaInfo("Label_CapGiacenzaInfo", QStringLiteral("Qtà in Mag."), p.GiacenzaInfo, "Label65");
  // Second column: costs, suppliers, VAT figures.
  int r2 = 0;
  auto coppia2 = [&](QLabel* a, QLabel* b) {
    gi->addWidget(a, r2, 2);
    gi->addWidget(b, r2, 3);
    ++r2;
  };
  static constexpr const char* capCosti[3] = {"C. ultimo", "C. penult.", "C. terzult."};
  static constexpr const char* nomiCosti[3] = {"Label_CUltimo", "Label_CPenult", "Label_CTerzult"};
  static constexpr const char* nomiDate[3] = {"Label_DataCUltimo", "Label_DataCPenult",
                                              "Label_DataCTerzult"};
  for (int i = 0; i < 3; ++i) {
    gi->addWidget(Etichetta(in, "", QLatin1String(capCosti[i])), r2, 2);
    gi->addWidget(p.Costi[i] = Etichetta(in, nomiCosti[i]), r2, 3);
    gi->addWidget(p.DateCosti[i] = Etichetta(in, nomiDate[i]), r2, 4);
    ++r2;
  }
  coppia2(Etichetta(in, "Label_CapCMedio", QStringLiteral("C. medio")),
          p.CostoMedio = Etichetta(in, "Label_CMedio"));
  coppia2(p.EtichettaCuIva = Etichetta(in, "Label_CapCuIva", QStringLiteral("C.u. + IVA")),
          p.CuIva = Etichetta(in, "Label_CuIva"));
  coppia2(p.EtichettaCostoIva = Etichetta(in, "Label_CapCostoIva"),
          p.CostoIva = Etichetta(in, "Label_CostoIva"));
  coppia2(p.EtichettaImportoIva = Etichetta(in, "Label_CapImportoIva"),
          p.ImportoIva = Etichetta(in, "Label_ImportoIva"));
  gi->addWidget(Etichetta(in, "Label_CapPrezziIva", QStringLiteral("Prezzi IVA")), r2, 2);
  gi->addWidget(p.PrezziIva = Etichetta(in, "Label_PrezziIva"), r2, 3);
  gi->addWidget(p.CostiIva = Etichetta(in, "Label_CostiIva"), r2, 4);
  ++r2;
  coppia2(Etichetta(in, "Label_CapSomma", QStringLiteral("Totale:")),
          p.Somma = Etichetta(in, "Label_Somma"));
  riga = std::max(riga, r2);
  gi->addWidget(Etichetta(in, "Label_CapFornitori", QStringLiteral("Fornitori:")), riga, 0);
  gi->addWidget(p.Fornitori = Etichetta(in, "Label_Fornitori"), riga++, 1, 1, 4);
  gi->addWidget(p.Info45 = Etichetta(in, "Label_Info45"), riga++, 0, 1, 5);
  gi->addWidget(f.Button1, riga, 0);
  gi->addWidget(p.NomeListino = Etichetta(in, "Label_NomeListino"), riga, 1, 1, 2);
  gi->addWidget(f.Button3, riga, 3);
  gi->setColumnStretch(5, 1);
  return p;
}

QString CampoZero(const ELEM* articolo, int n) {
  const QString t = CampoArticoloPulito(articolo, n);
  return t.isEmpty() ? QStringLiteral("0") : t;
}
// "<field name> <value>", empty without an article.
QString NomeEValore(const ELEM* articolo, int n) {
  if (articolo == nullptr || ArchivioArticoli == nullptr) return QString();
  return LeggiNomeCampoNum(ArchivioArticoli, n).trimmed() + QLatin1Char(' ') +
         CampoArticoloPulito(articolo, n);
}
void Colore(QLabel* l, int colore) {
  l->setStyleSheet(QStringLiteral("color: %1").arg(ColoreDaNumero(colore).name()));
}

}  // namespace

void MostraTotaliCarico(FinestraCarico& f, const TestiTotaliCarico& testi) {
  PagineCarico& p = Pagine(f);
  p.Imponibile->setText(testi.Imponibile);
  p.Iva->setText(testi.Iva);
  p.Esente->setText(testi.Esente);
  p.EtichettaEsente->setVisible(!testi.Esente.isEmpty());
  p.Esente->setVisible(!testi.Esente.isEmpty());
  p.Sconto->setText(testi.Sconto);
  p.EtichettaSconto->setVisible(!testi.Sconto.isEmpty());
  p.Sconto->setVisible(!testi.Sconto.isEmpty());
  p.Totale->setText(testi.Totale);
  p.Somma->setText(testi.Somma);
}

void MostraRigaCarico(FinestraCarico& f, const RigaCarico& riga, const ELEM* a) {
  PagineCarico& p = Pagine(f);
  const StatoCarico& s = f.Stato();
  const bool trovato = a != nullptr;
  f.Button3->setVisible(trovato);
  for (const char* nome :
       {"VisualizzaFoto1", "DatiArtAttivo1", "VisModAnagrafica1", "GraficoEsplosioneDB1"})
    for (QAction* azione : f.findChildren<QAction*>(QLatin1String(nome)))
      azione->setEnabled(trovato);
  p.Analisi[0]->parentWidget()->setEnabled(trovato);
  const bool foto = trovato && p.Foto->isChecked() && !p.Foto->isHidden();
  if (foto) p.Cornice->LeggiFoto(ArchivioArticoli, a, true, false);
  p.Cornice->setVisible(foto);

  // The price of the list in use, and the row's cost after its discounts.
  const int listino = s.ListinoAttivo;
  const bool costoUltimo = listino == 7;
  p.EtichettaListino->setText(costoUltimo ? QStringLiteral("Costo Ultimo")
                                          : QStringLiteral("Prezzo Listino"));
  const int campoPrezzo = costoUltimo ? 28 : (listino >= 1 && listino <= 5 ? 5 + listino : 0);
  p.PrezzoListino->setText(campoPrezzo > 0 ? CampoArticoloPulito(a, campoPrezzo) : QString());
  const bool scontato = !riga[Sconto].trimmed().isEmpty();
  bool errore = false;
  const double costo = ConvertiRealeFlag(riga[Costo], CodFormatoCosti, errore);
  p.EtichettaScontato->setVisible(scontato);
  p.PrezzoScontato->setVisible(scontato);
  p.PrezzoScontato->setText(
      FormattaNumero(CodFormatoCosti, true, costo * FattoreScontoTesto(riga[Sconto])));
  const int campoColore = ParametriEditor.ModoSconto == 3 ? 6 : (campoPrezzo > 0 ? campoPrezzo : 6);
  Colore(p.EtichettaListino, ColoreCampoArticolo(campoColore, 0x000000, false));
  Colore(p.PrezzoListino, ColoreCampoArticolo(campoColore, 0xFF0000, false));
  Colore(p.NomeListino, ColoreCampoArticolo(campoColore, 0xFF0000, false));

  // Stock, with the incoming, committed and available quantities when those are kept.
  const QString giacenza =
      trovato ? TestoGiacenzaCarico(CampoZero(a, 22), CampoZero(a, 49), CampoZero(a, 47),
                                    CampoZero(a, 68), QtaImpegnataOk)
              : QString();
  const QString suggerimento =
      (QtaImpegnataOk && trovato)
          ? QStringLiteral("Quantità in magazzino e quantità disponibile")
          : QStringLiteral("Indica la quantità attuale esistente in Magazzino");
  for (QLabel* l : {p.Giacenza, p.GiacenzaInfo}) {
    l->setText(giacenza);
    l->setToolTip(suggerimento);
    l->setCursor(QtaImpegnataOk ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  for (QAction* azione : f.findChildren<QAction*>(QStringLiteral("VisualizzaQuantitDisponibile1")))
    azione->setVisible(QtaImpegnataOk && trovato);
  p.Campo42->setText(NomeEValore(a, 42));
  p.Info45Totali->setText(NomeEValore(a, 45));
  p.Info45->setText(NomeEValore(a, 45));

  // The page "Info".
  for (int i = 0; i < 5; ++i) p.Prezzi[i]->setText(CampoArticoloPulito(a, 6 + i));
  p.ScortaMinima->setText(trovato ? CampoZero(a, 12) : QString());
  p.Ricarico->setText(CampoArticoloPulito(a, 15));
  for (int i = 0; i < 3; ++i) {
    p.Costi[i]->setText(CampoArticoloPulito(a, 28 + i));
    p.DateCosti[i]->setText(CampoArticoloPulito(a, 24 + i));
  }
  p.CostoMedio->setText(trovato ? CampoArticoloPulito(a, 31) + QStringLiteral("      ") +
                                      CampoArticoloPulito(a, 52)
                                : QString());
  p.PrezzoMedio->setText(CampoArticoloPulito(a, 36));
  p.ScontoConsigliato->setText(CampoArticoloPulito(a, 61));
  p.ScontoEffettivo->setText(riga[Sconto]);
  f.Button1->setText(ParametriEditor.ModoSconto == 3 ? QStringLiteral("Fascia sconto appl.")
                                                     : QStringLiteral("Listino applicato"));
  p.NomeListino->setText(NomeListino(listino, false));

  const double iva = ConvertiRealeFlag(riga[Iva], CodFormatoIva, errore);
  const bool cuIva = PrezziIvaCompresaOk && !CostiIvaCompresaOk;
  p.EtichettaCuIva->setVisible(cuIva);
  p.CuIva->setVisible(cuIva);
  p.CostiIva->setVisible(cuIva);
  p.CuIva->setText(
      FormattaNumero(CodFormatoPrezzi, true,
                     ConvertiRealeFlag(CampoArticoloPulito(a, 28), CodFormatoCosti, errore) *
                         (1.0 + iva / 100.0)));
  p.PrezziIva->setText(PrezziIvaCompresaOk ? QStringLiteral("compresa")
                                           : QStringLiteral("esclusa"));
  p.CostiIva->setText(CostiIvaCompresaOk ? QStringLiteral("Costi IVA compresa")
                                         : QStringLiteral("Costi IVA esclusa"));
  const IvaRigaCarico figure = CostiIvaRiga(
      ConvertiRealeFlag(riga[Importo], CodFormatoImportiRiga(), errore),
      ConvertiRealeFlag(riga[Quantita], CodFormatoQuantita, errore), iva, CostiIvaCompresaOk);
  p.EtichettaCostoIva->setText(figure.EtichettaCosto);
  p.CostoIva->setText(figure.Costo);
  p.EtichettaImportoIva->setText(figure.EtichettaImporto);
  p.ImportoIva->setText(figure.Importo);

  // The suppliers cut to the page's width.
  QLabel* fornitori = p.Fornitori;
  const int larghezza = f.PaginaInfo()->width();
  const QFontMetrics metriche = fornitori->fontMetrics();
  p.Fornitori->setText(AccorciaFornitori(CampoArticoloPulito(a, 23), [&](const QString& t) {
    return larghezza <= 0 || fornitori->x() + metriche.horizontalAdvance(t) + 6 <= larghezza;
  }));

  // The row's categories in the combos of " Analisi Vendite ".
  for (int i = 0; i < 4; ++i) {
    const int tipo = TipiCategoriaColonne[static_cast<std::size_t>(i)];
    const QString testo = CategoriaConNumero(tipo, NumeroIniziale(riga[PrimaCategoria + i]), 1);
    p.Combo[i]->setCurrentIndex(p.Combo[i]->findText(testo));
  }
}

void MostraNoteArticoloCarico(FinestraCarico& f, const ELEM* a) {
  RecArchivio* archivio = ArchivioArticoli;
  if (a == nullptr || archivio == nullptr || archivio->DAT.NcNote <= 0) return;
  const QString riassunto = LeggiCampoElementoNumPulito(archivio, a, archivio->DAT.NcNote);
  if (!AvvisoNoteAbilitato(QLatin1Char('C'), riassunto)) return;
  // The code whose notes were shown last, kept by the window (a new window has none).
  static constexpr const char* ultime = "qo_note_mostrate_carico";
  const QString codice = CampoArticoloPulito(a, 1);
  if (f.property(ultime).toString() == codice) return;
  f.setProperty(ultime, codice);
  QString nuovo;
  MostraNoteAnagrafica(CampoArticoloPulito(a, 3), riassunto, QString(), true, 0, a->CodiceInt,
                       archivio, nuovo);
}

void ControllaAumentoCosto(FinestraCarico& f, const RigaCarico& riga, int r, const ELEM* a) {
  StatoCarico& s = f.Stato();
  if (a == nullptr || !s.ControlloAumentoOk || r == s.RigaAvvisoCosto) return;
  bool errore = false;
  const double n =
      ConvertiRealeFlag(riga[Costo], CodFormatoCosti, errore) * FattoreScontoTesto(riga[Sconto]);
  const double u = ConvertiRealeFlag(CampoArticoloPulito(a, 28), CodFormatoCosti, errore);
  double fattore = 0.0;
  if (NumCampoAttivo(ArchivioArticoli, 69) > 0)
    fattore = ConvertiReale(CampoArticoloPulito(a, 69), 30);
  double perc = 0.0;
  if (!AumentoCostoEccessivo(n, u, fattore, s.SogliaAumentoCosto, perc)) return;
  s.RigaAvvisoCosto = r;
  bool mostra = true;
  AvvisaDisattivabile(TestoAumentoCosto(riga[Descrizione], PercAumentoCosti, perc), mostra);
  if (!mostra) {
    // Reload first, so that only this setting changes in the saved file; the check stays on
    // until the window is shown again.
    LoadDatiSistema();
    PercAumentoCosti = 0.0;
    SaveDatiSistema();
  }
}

}  // namespace qo
