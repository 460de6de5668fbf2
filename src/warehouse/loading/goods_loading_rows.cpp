#include "warehouse/loading/goods_loading_rows.h"

#include "documents/store/document_totals.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/lire_euro.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "registry/windows/categories.h"
#include "warehouse/document_stock_services.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/goods_settings/row_commands.h"
#include "warehouse/journal_search/journal_search.h"
#include "warehouse/wanted_total.h"

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

using namespace colcarico;

// The row of grid number r (1-based).
RigaCarico& RigaN(RigheCarico& righe, int r) {
  return righe[static_cast<std::size_t>(r - 1)];
}
const RigaCarico& RigaN(const RigheCarico& righe, int r) {
  return righe[static_cast<std::size_t>(r - 1)];
}
bool RigaValida(const RigheCarico& righe, int r) {
  return r >= 1 && r <= static_cast<int>(righe.size());
}

// The last used row (blank rows before it count as used).
int UltimaRigaUsataCarico(const RigheCarico& righe) {
  for (int r = static_cast<int>(righe.size()); r >= 1; --r)
    if (RigaN(righe, r).Usata()) return r;
  return 0;
}

double LeggiCella(const RigaCarico& riga, int k, int codice, bool& errore) {
  return ConvertiRealeFlag(riga[k], codice, errore);
}

}  // namespace

bool RigaCarico::Usata() const {
  return !Cella[Codice].trimmed().isEmpty() || !Cella[Descrizione].trimmed().isEmpty();
}

ParametriCalcoloCarico ParametriCalcoloCaricoInUso(int modoRicalcoloImporto) {
  ParametriCalcoloCarico p;
  p.CalcolaColonneAgg = ParametriEditor.CalcolaColonneAggOk;
  for (int i = 1; i <= 12; ++i) {
    p.InizColAgg[static_cast<std::size_t>(i)] =
        ParametriEditor.InizColAgg[static_cast<std::size_t>(i)];
    p.FormatoColAgg[static_cast<std::size_t>(i)] =
        ParametriEditor.ArrotondColAgg[static_cast<std::size_t>(i)];
  }
  p.CostiIvaCompresa = CostiIvaCompresaOk;
  p.ModoRicalcoloImporto = modoRicalcoloImporto;
  return p;
}

// --- Formulas.

QString SostituisciSegnaposto(const QString& formula, const QString& segnaposto,
                              const QString& valore) {
  QString v = valore;
  v.remove(QLatin1Char('.'));
  v.remove(QLatin1Char(' '));
  if (v.isEmpty()) v = QStringLiteral("0");
  QString risultato = formula;
  return risultato.replace(segnaposto, v);
}

QString ValutaFormulaRiga(const QString& formula, int codice, const RigheCarico& righe, int r,
                          bool& errore) {
  if (!RigaValida(righe, r)) return QString();
  const RigaCarico& riga = RigaN(righe, r);
  QString s = formula;
  s = SostituisciSegnaposto(s, QStringLiteral("$SC"), ScontoEquivalente(riga[Sconto]));
  s = SostituisciSegnaposto(s, QStringLiteral("$PR"), riga[Costo]);
  s = SostituisciSegnaposto(s, QStringLiteral("$IM"), riga[Importo]);
  s = SostituisciSegnaposto(s, QStringLiteral("$IV"),
                            riga[Iva].contains(QLatin1Char('-')) ? QStringLiteral("0") : riga[Iva]);
  const char* categorie[] = {"$CM", "$CA", "$CB", "$CC"};
  for (int i = 0; i < 4; ++i)
    s = SostituisciSegnaposto(s, QLatin1String(categorie[i]),
                              CifreIniziali(riga[PrimaCategoria + i]));
  s = SostituisciSegnaposto(s, QStringLiteral("$NC"), QStringLiteral("1"));
  if (s.contains(QStringLiteral("$PC"))) {
    // The row's running number among the rows with a code.
    QString numero;
    if (!riga[Codice].trimmed().isEmpty()) {
      int n = 0;
      for (int i = 1; i <= r; ++i)
        if (!RigaN(righe, i)[Codice].trimmed().isEmpty()) ++n;
      numero = QString::number(n);
    }
    s = SostituisciSegnaposto(s, QStringLiteral("$PC"), numero);
  }
  for (int i = 1; i <= 12; ++i)
    s = SostituisciSegnaposto(s, SegnapostoColonnaPrezzo(i), riga[PrimaAggiuntiva + i - 1]);
  s = SostituisciSegnaposto(s, QStringLiteral("$QT"), riga[Quantita]);

  const QString t = s.trimmed();
  if (t == QLatin1String("0/0") || t == QLatin1String("0")) return QString();
  if (codice == 0) return s;
  const double valore = ConvertiRealeFlag(t, codice, errore);
  return FormattaNumero(codice, true, valore);
}

QString ValutaColonnaAggiuntiva(const QString& cella, const QString& iniziale, int codice,
                                const RigheCarico& righe, int r, bool& errore) {
  QString formula = iniziale.trimmed().isEmpty() ? cella : iniziale;
  formula = PulisciMaiuscolo(formula);
  if (!CercaSegnaposti(formula)) return cella;
  return ValutaFormulaRiga(formula, codice, righe, r, errore);
}

// --- The row.

void RicalcolaRigaCarico(RigheCarico& righe, int r, const ParametriCalcoloCarico& p, bool& errore) {
  if (!RigaValida(righe, r)) return;
  RigaCarico& riga = RigaN(righe, r);
  if (p.CalcolaColonneAgg) {
    const bool vuota = riga[Codice].trimmed().isEmpty() && riga[Descrizione].trimmed().isEmpty();
    for (int i = 1; i <= 12; ++i) {
      QString& cella = riga[PrimaAggiuntiva + i - 1];
      if (vuota)
        cella.clear();
      else
        cella =
            ValutaColonnaAggiuntiva(cella, p.InizColAgg[static_cast<std::size_t>(i)],
                                    p.FormatoColAgg[static_cast<std::size_t>(i)], righe, r, errore);
    }
  }
  const double q = LeggiCella(riga, Quantita, CodFormatoQuantita, errore);
  const double c = LeggiCella(riga, Costo, CodFormatoCosti, errore);
  const double importo = FattoreScontoTesto(riga[Sconto]) * c * q;
  ControllaValoriGrandi(q, importo);
  riga[Importo] = FormattaNumero(CodFormatoImportiRiga(), true, importo);
}

void ImportoModificatoRiga(RigheCarico& righe, int r, const ParametriCalcoloCarico& p,
                           bool& errore) {
  if (!RigaValida(righe, r)) return;
  RigaCarico& riga = RigaN(righe, r);
  const int modo = p.ModoRicalcoloImporto;
  if (modo >= 1 && modo <= 3) {
    const double a = LeggiCella(riga, Importo, CodFormatoImportiRiga(), errore);
    const double q = LeggiCella(riga, Quantita, CodFormatoQuantita, errore);
    const double c = LeggiCella(riga, Costo, CodFormatoCosti, errore);
    if (modo == 2) {
      const double costo = DividiReale(a, q * FattoreScontoTesto(riga[Sconto]));
      riga[Costo] = FormattaNumero(CodFormatoCosti, true, costo);
    } else {
      const double f = DividiReale(a, q * c);
      if (!DiversoDaZero(f))
        riga[Sconto].clear();
      else
        riga[Sconto] = ScomponiSconto(modo == 3, (1.0 - f) * 100.0).trimmed();
    }
  }
  RicalcolaRigaCarico(righe, r, p, errore);
}

TotaliCarico CalcolaTotaliRighe(RigheCarico& righe, const ParametriCalcoloCarico& p, bool& errore) {
  TotaliCarico t;
  const int n = UltimaRigaUsataCarico(righe);
  for (int r = 1; r <= n; ++r) {
    RicalcolaRigaCarico(righe, r, p, errore);
    const RigaCarico& riga = RigaN(righe, r);
    const double q = LeggiCella(riga, Quantita, CodFormatoQuantita, errore);
    const double c = LeggiCella(riga, Costo, CodFormatoCosti, errore);
    const double v = LeggiCella(riga, Iva, CodFormatoIva, errore);
    const double g = ScorporaPerc(p.CostiIvaCompresa, v, c * q);
    const double e = FattoreScontoTesto(riga[Sconto]);
    t.Sconto += (1.0 - e) * g;
    if (!DiversoDaZero(e * g)) continue;
    if (DiversoDaZero(v)) {
      t.Imponibile += e * g;
      t.Imposta += e * g * NormalizzaPerc(v) / 100.0;
    } else {
      t.Esente += e * g;
    }
  }
  return t;
}

// --- Commands over the rows.

void AggiungiTogliIvaRigaCarico(RigheCarico& righe, int r, bool togli,
                                const ParametriCalcoloCarico& p, bool& errore) {
  if (!RigaValida(righe, r)) return;
  RigaCarico& riga = RigaN(righe, r);
  const double c = LeggiCella(riga, Costo, CodFormatoCosti, errore);
  const double v = LeggiCella(riga, Iva, CodFormatoIva, errore);
  const double nuovo = PrezzoAggiungiTogliIva(c, v, togli);
  riga[Costo] = FormattaNumero(CodFormatoCosti, true, nuovo);
  RicalcolaRigaCarico(righe, r, p, errore);
}

int InvertiQuantitaRighe(RigheCarico& righe, const ParametriCalcoloCarico& p, bool& errore) {
  int cambiate = 0;
  const int n = UltimaRigaUsataCarico(righe);
  for (int r = 1; r <= n; ++r) {
    RigaCarico& riga = RigaN(righe, r);
    if (!InvertiTestoQuantita(riga[Quantita], CodFormatoQuantita, errore)) continue;
    RicalcolaRigaCarico(righe, r, p, errore);
    ++cambiate;
  }
  return cambiate;
}

int SommaQuantitaAttualeRighe(RigheCarico& righe, int segno,
                              const std::function<bool(const QString&, double&)>& giacenza,
                              const ParametriCalcoloCarico& p, bool& errore) {
  int cambiate = 0;
  const int n = UltimaRigaUsataCarico(righe);
  for (int r = 1; r <= n; ++r) {
    RigaCarico& riga = RigaN(righe, r);
    const QString codice = riga[Codice].trimmed();
    double esistente = 0.0;
    if (codice.isEmpty() || !giacenza(codice, esistente)) continue;
    const double q = LeggiCella(riga, Quantita, CodFormatoQuantita, errore);
    riga[Quantita] = FormattaNumero(CodFormatoQuantita, true, esistente * segno + q);
    RicalcolaRigaCarico(righe, r, p, errore);
    ++cambiate;
  }
  return cambiate;
}

void ConvertiEuroLireRighe(RigheCarico& righe, bool aEuro, const ParametriCalcoloCarico& p,
                           bool& errore) {
  const int n = UltimaRigaUsataCarico(righe);
  for (int r = 1; r <= n; ++r) {
    RigaCarico& riga = RigaN(righe, r);
    if (riga[Costo].trimmed().isEmpty()) continue;
    const double c = LeggiCella(riga, Costo, CodFormatoCosti, errore);
    riga[Costo] = FormattaNumero(CodFormatoCosti, true, aEuro ? EuroDaLire(c) : LireDaEuro(c));
    RicalcolaRigaCarico(righe, r, p, errore);
  }
}

// --- A wanted total.

bool RigaAssegnabile(const RigheCarico& righe, int r, bool& errore) {
  if (!RigaValida(righe, r)) return false;
  const RigaCarico& riga = RigaN(righe, r);
  if (riga[Quantita].trimmed().isEmpty()) return false;
  if (riga[Sconto].trimmed().isEmpty()) return true;
  (void)errore;
  return (1.0 - FattoreScontoTesto(riga[Sconto])) * 100.0 < 100.0;
}

TotaliCarico AssegnaTotaleRighe(RigheCarico& righe, int rigaAttuale,
                                const SceltaTotaleCarico& scelta, ParametriCalcoloCarico p,
                                const std::function<int(int)>& casuale, bool& errore) {
  TotaliCarico totali = CalcolaTotaliRighe(righe, p, errore);
  const int n = UltimaRigaUsataCarico(righe);
  if (n < 1 || !DiversoDaZero(scelta.Totale - totali.Totale())) return totali;
  p.ModoRicalcoloImporto = scelta.ModificaPrezzo ? 2 : (scelta.ScontoComposto ? 1 : 3);
  OperazioniTotaleRighe op;
  op.righe = n;
  op.assegnabile = [&](int r) { return RigaAssegnabile(righe, r, errore); };
  // The row with the largest cost absorbs the rest.
  op.riferimento = [&](int r) {
    return LeggiCella(RigaN(righe, r), Costo, CodFormatoCosti, errore);
  };
  op.importo = [&](int r) {
    return ConvertiRealeFlag(RigaN(righe, r)[Importo], CodFormatoImportiRiga(), errore);
  };
  op.aggiungiImporto = [&](int r, double delta) {
    QString& importo = RigaN(righe, r)[Importo];
    importo = SommaTestoNumerico(importo, CodFormatoImportiRiga(), delta);
    ImportoModificatoRiga(righe, r, p, errore);
  };
  op.totale = [&] {
    totali = CalcolaTotaliRighe(righe, p, errore);
    return totali.Totale();
  };
  op.diverso = [](double d) { return DiversoDaZero(d); };
  op.casuale = casuale;
  PortaRigheAlTotale(op, scelta.Totale, rigaAttuale, scelta.SoloRigaAttuale);
  return totali;
}

// --- The pages.

bool AumentoCostoEccessivo(double n, double u, double f, double soglia, double& perc) {
  perc = 0.0;
  if (DiversoDaZero(f)) n = n / f;
  if (!DiversoDaZero(u)) return false;
  if (n / u <= soglia) return false;
  perc = (n - u) * 100.0 / u;
  return true;
}

QString TestoAumentoCosto(const QString& descrizione, double percSoglia, double perc) {
  return QStringLiteral("L'articolo \"") + descrizione +
         QStringLiteral("\" ha subito un aumento del Costo di Acquisto maggiore del ") +
         FormattaNumero(CodFormatoPerc, false, percSoglia).trimmed() +
         QStringLiteral("% precisamente il ") +
         FormattaNumero(CodFormatoPerc, false, perc).trimmed() + QLatin1Char('%');
}

QString TestoGiacenzaCarico(const QString& giacenza, const QString& inArrivo,
                            const QString& impegnata, const QString& disponibile,
                            bool qtaImpegnata) {
  auto zero = [](const QString& t) { return t.isEmpty() ? QStringLiteral("0") : t; };
  QString testo = zero(giacenza);
  if (!qtaImpegnata) return testo;
  const QString arrivo = zero(inArrivo);
  const QString impegno = zero(impegnata);
  testo += QStringLiteral(" (");
  if (!arrivo.startsWith(QLatin1Char('-'))) testo += QLatin1Char('+');
  testo += arrivo;
  if (!impegno.startsWith(QLatin1Char('-'))) testo += QLatin1Char('-');
  testo += impegno + QLatin1Char('=') + zero(disponibile) + QLatin1Char(')');
  return testo;
}

QString AccorciaFornitori(const QString& testo, const std::function<bool(const QString&)>& entra) {
  QString t = testo;
  while (!entra(t) && t.size() > 15) t = t.left(t.size() - 10) + QStringLiteral("...");
  return t;
}

}  // namespace qo
