/*
 * Decides whether a row's text field, category number or customer kind lets it through an analysis
 * filter. The functions keep no state and each answers for one filter. Field values are
 * upper-cased before the comparison and filter texts are not, so filter texts must arrive in upper
 * case.
 */
#include "analysis/frame/analysis_filters.h"

#include "foundation/text/numeric_helpers.h"

namespace qo {

bool CorrispondeFiltroTesto(const QString& filtro, const QString& valore,
                            const OpzioniFiltroTesto& opzioni) {
  QString v = valore;
  if (opzioni.parziale) v = v.left(filtro.size());
  v = v.toUpper();
  bool esito;
  if (opzioni.contenuto)
    esito = !filtro.isEmpty() && v.contains(filtro);
  else if (opzioni.ricLista)
    esito = !v.isEmpty() && filtro.contains(v);
  else
    esito = v == filtro;
  return opzioni.diverso ? !esito : esito;
}

bool PassaFiltroCategoria(int scelta, const QString& filtro, bool diverso, int numero) {
  if (scelta == static_cast<int>(SceltaCategoria::Tutte)) return true;
  // The number is looked up as text of at least two digits: 3 becomes "03", which the list "03,12"
  // contains and the list "3,12" does not.
  const bool trovato = filtro.contains(GiornoMeseDueCifre(numero));
  return trovato != diverso;
}

bool PassaFiltroCategoria(const FiltroCategoriaAnalisi& filtro, int numero) {
  return PassaFiltroCategoria(static_cast<int>(filtro.scelta), filtro.testo, filtro.diverso,
                              numero);
}

bool PassaSceltaClienti(SceltaClienti scelta, bool nuovoCliente) {
  switch (scelta) {
    case SceltaClienti::Nuovi:
      return nuovoCliente;
    case SceltaClienti::Abituali:
      return !nuovoCliente;
    default:
      return true;
  }
}

SceltaClienti SceltaClientiDaLettera(QChar lettera) {
  const QChar c = lettera.toUpper();
  if (c == QLatin1Char('N')) return SceltaClienti::Nuovi;
  if (c == QLatin1Char('A')) return SceltaClienti::Abituali;
  return SceltaClienti::Tutti;
}

}  // namespace qo
