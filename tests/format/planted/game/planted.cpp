// Laid out by hand, not as the house style has it.
int   Planted( int a,int b ) { if(a>b) {return a;} return b; }
