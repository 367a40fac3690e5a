# GameBridge: window.SkyvaneAndroid in the page. The game calls it on a WebView thread; what touches the screen
# or the activity is posted to the UI thread.
.class public final Lcom/skyvane/game/GameBridge;
.super Ljava/lang/Object;

.field private final activity:Landroid/app/Activity;
.field private final view:Landroid/view/View;

.method constructor <init>(Landroid/app/Activity;Landroid/view/View;)V
    .locals 0
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput-object p1, p0, Lcom/skyvane/game/GameBridge;->activity:Landroid/app/Activity;
    iput-object p2, p0, Lcom/skyvane/game/GameBridge;->view:Landroid/view/View;
    return-void
.end method

# The tap's haptic tick (the game's AndroidManager.HapticFeedback): the view that draws the game plays Android's
# key-press feedback (HapticTick). True when the tick was handed to the UI thread; whether the phone played it
# follows the player's touch-feedback setting, and the game ignores the answer.
.method public hapticFeedback()Z
    .annotation runtime Landroid/webkit/JavascriptInterface;
    .end annotation
    .locals 2
    new-instance v0, Lcom/skyvane/game/HapticTick;
    iget-object v1, p0, Lcom/skyvane/game/GameBridge;->view:Landroid/view/View;
    invoke-direct {v0, v1}, Lcom/skyvane/game/HapticTick;-><init>(Landroid/view/View;)V
    invoke-virtual {v1, v0}, Landroid/view/View;->post(Ljava/lang/Runnable;)Z
    move-result v0
    return v0
.end method

# The game's Back at its menu: leave the app (LeaveApp).
.method public exitApp()V
    .annotation runtime Landroid/webkit/JavascriptInterface;
    .end annotation
    .locals 2
    new-instance v0, Lcom/skyvane/game/LeaveApp;
    iget-object v1, p0, Lcom/skyvane/game/GameBridge;->activity:Landroid/app/Activity;
    invoke-direct {v0, v1}, Lcom/skyvane/game/LeaveApp;-><init>(Landroid/app/Activity;)V
    invoke-virtual {v1, v0}, Landroid/app/Activity;->runOnUiThread(Ljava/lang/Runnable;)V
    return-void
.end method
